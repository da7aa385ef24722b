#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/assets/ComponentReflection.h"
#include "platform/assets/FieldLoadContext.h"

namespace platform {

// Type name → factory for the authored parts of timelines (markers, clip assets), so game code
// adds its own kinds the way it adds components: fields listed in Reflect, one registration.
template <class Base>
class TimelineTypeRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Base>(const nlohmann::json&, FieldLoadContext&)>;

  template <class T>
  static bool Register(const char* name) {
    std::string typeName = name;
    Entries()[typeName] = [typeName](const nlohmann::json& j, FieldLoadContext& ctx) {
      auto made = std::make_shared<T>();
      reflection::JsonFieldReader reader(j, ctx, {"type"});
      made->Reflect(reader);
      reader.CheckAllConsumed();
      static_cast<Base&>(*made).typeName_ = typeName;
      return std::static_pointer_cast<Base>(made);
    };
    return true;
  }

  // Builds the object named by `j["type"]` (or `fallbackType` when it has none).
  static std::shared_ptr<Base> Create(const nlohmann::json& j, FieldLoadContext& ctx,
                                      std::string_view fallbackType) {
    if (!j.is_object()) ctx.Fail("expected an object");
    std::string type(fallbackType);
    if (auto it = j.find("type"); it != j.end()) {
      if (!it->is_string()) ctx.Fail("'type' must be a type name");
      type = it->get<std::string>();
    }
    auto entry = Entries().find(type);
    if (entry == Entries().end()) ctx.Fail("unknown type '" + type + "'");
    return entry->second(j, ctx);
  }
  static bool Has(std::string_view name) { return Entries().contains(std::string(name)); }

 private:
  static std::map<std::string, Factory, std::less<>>& Entries() {
    static std::map<std::string, Factory, std::less<>> entries;
    return entries;
  }
};

}  // namespace platform

// Registers a marker type under its class name (in the type's .cpp, at namespace scope).
#define PLATFORM_REGISTER_MARKER(Type)                       \
  [[maybe_unused]] static const bool platformMarker_##Type = \
      ::platform::TimelineTypeRegistry<::platform::Marker>::Register<Type>(#Type)

// Registers a clip asset type under its class name (in the type's .cpp, at namespace scope).
#define PLATFORM_REGISTER_PLAYABLE_ASSET(Type)                      \
  [[maybe_unused]] static const bool platformPlayableAsset_##Type = \
      ::platform::TimelineTypeRegistry<::platform::PlayableAsset>::Register<Type>(#Type)
