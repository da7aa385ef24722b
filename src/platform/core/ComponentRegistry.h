#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Component;
class Object;
class FieldLoadContext;

// Maps objects of an original subtree to their copies while a subtree is instantiated, so that
// references inside the copied subtree point into the copy.
class CopyMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of `original`, or `original` itself when it lies outside the copied subtree.
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// How one component type is made, copied and read from data.
struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // Copies the authored fields of `original` into `copy` (same type), remapping references.
  std::function<void(const Component& original, Component& copy, const CopyMap&)> copy;
  // Reads the authored fields from a JSON object; unknown keys are errors.
  std::function<void(Component&, const nlohmann::json&, FieldLoadContext&)> load;
};

// Type name → factory and fields, so every component can be authored in data and instantiated.
class ComponentRegistry {
 public:
  static void Add(std::type_index type, ComponentType entry);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(const Component& component);
  // The registered name of the component's type, "" if it has none.
  static const std::string& NameOf(const Component& component);
};

}  // namespace platform
