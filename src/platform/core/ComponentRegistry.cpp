/*
 * Keeps two process-wide tables, one from a component's C++ type to its entry and one from the
 * authored name to that type. A lookup by name goes through both; a lookup by object needs only
 * its dynamic type.
 */
#include "platform/core/ComponentRegistry.h"

#include <map>

#include "platform/core/Component.h"

namespace platform {

namespace {

struct Tables {
  std::unordered_map<std::type_index, ComponentType> byType;
  std::map<std::string, std::type_index, std::less<>> byName;
};

// Built on first use, so Add also works while other source files are still running their static
// initialisers.
Tables& Registry() {
  static Tables tables;
  return tables;
}

}  // namespace

void ComponentRegistry::Add(std::type_index type, ComponentType entry) {
  Tables& t = Registry();
  // The name is copied here before the next line moves the entry away.
  t.byName.insert_or_assign(entry.name, type);
  t.byType.insert_or_assign(type, std::move(entry));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  Tables& t = Registry();
  auto it = t.byName.find(name);
  if (it == t.byName.end()) return nullptr;
  return &t.byType.at(it->second);
}

const ComponentType* ComponentRegistry::Find(const Component& component) {
  Tables& t = Registry();
  auto it = t.byType.find(std::type_index(typeid(component)));
  return it == t.byType.end() ? nullptr : &it->second;
}

const std::string& ComponentRegistry::NameOf(const Component& component) {
  static const std::string none;
  const ComponentType* type = Find(component);
  return type ? type->name : none;
}

}  // namespace platform
