/*
 * Turns a component's single Reflect listing into both a JSON loader and a field copier. Reflect
 * is a template over its visitor, so JsonFieldReader can fill the listed fields from an object,
 * while FieldCollector and FieldCopier walk two instances in turn to copy one into the other.
 * ReadValue and CopyValue pick their handling by field type at compile time and recurse through
 * vectors and nested Reflect-able structs. RegisterComponent wraps both paths, with a factory,
 * into a ComponentRegistry entry. Object references are read as paths and filled in later, when
 * the context's deferred resolvers run.
 */
#pragma once

// Reading authored component fields from JSON and copying them on instantiate. A component type
// lists its fields once in `template <class V> void Reflect(V& v)`; register it with
// PLATFORM_REGISTER_COMPONENT(Type) in its .cpp file.

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetReference.h"
#include "platform/assets/FieldLoadContext.h"
#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

// Names of an enumeration's values 0..N-1, so data can name them. Specialise with
// PLATFORM_ENUM_NAMES (at global scope).
template <class E>
struct EnumNames {
  // ReadValue tests this flag before touching names, which this unspecialised form does not have;
  // such enums are read from integers alone.
  static constexpr bool defined = false;
};

namespace reflection {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

// Records nothing; only used to detect a Reflect member.
struct Probe {
  template <class T>
  void Field(const char*, T&) {}
};
template <class T>
concept Reflectable = requires(T& t, Probe& p) { t.Reflect(p); };

// Declared ahead because JsonFieldReader::Field calls it, and its Reflect-able branch in turn
// builds another JsonFieldReader.
template <class T>
void ReadValue(const nlohmann::json& j, T& out, FieldLoadContext& ctx);

// Reads the fields of a Reflect-able value from a JSON object; unknown keys are errors.
class JsonFieldReader {
 public:
  // The ignored keys count as consumed from the start, for keys the caller handles itself. The
  // JSON object and the context are held by reference and must outlive the reader.
  JsonFieldReader(const nlohmann::json& object, FieldLoadContext& ctx,
                  std::set<std::string, std::less<>> ignored = {})
      : object_(object), ctx_(ctx), consumed_(std::move(ignored)) {}

  template <class T>
  void Field(const char* name, T& value) {
    auto it = object_.find(name);
    // An absent key is no error: the field keeps the value it already had.
    if (it == object_.end()) return;
    consumed_.insert(name);
    ctx_.Push(name);
    ReadValue(*it, value, ctx_);
    ctx_.Pop();
  }
  // Lets a Reflect body write v("speed", speed) as well as v.Field("speed", speed).
  template <class T>
  void operator()(const char* name, T& value) {
    Field(name, value);
  }

  // Call this after Reflect has visited the fields; earlier, keys not yet read would be reported.
  // It turns a misspelt key into an error instead of a silently kept default.
  void CheckAllConsumed() const {
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (!consumed_.contains(it.key())) ctx_.Fail("unknown field '" + it.key() + "'");
  }

 private:
  const nlohmann::json& object_;
  FieldLoadContext& ctx_;
  std::set<std::string, std::less<>> consumed_;
};

inline float ReadNumber(const nlohmann::json& j, FieldLoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  return j.get<float>();
}

template <class T>
void ReadValue(const nlohmann::json& j, T& out, FieldLoadContext& ctx) {
  // bool comes before the integral branch because std::is_integral_v<bool> is true, and that
  // branch would demand a number.
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_number_integer()) {
      out = static_cast<T>(j.get<int>());
    } else if (j.is_string()) {
      if constexpr (EnumNames<T>::defined) {
        const auto name = j.get<std::string>();
        const auto& names = EnumNames<T>::names;
        // The position in names is the enumerator's value: with names {"Left", "Right"}, the
        // string "Right" gives 1.
        for (size_t i = 0; i < names.size(); ++i)
          if (name == names[i]) {
            out = static_cast<T>(i);
            return;
          }
        ctx.Fail("unknown value '" + name + "'");
      } else {
        ctx.Fail("expected a number");
      }
    } else {
      ctx.Fail("expected a name or a number");
    }
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number()) ctx.Fail("expected a whole number");
    // Going through double accepts 3.0 as 3 and rejects 2.5.
    const double d = j.get<double>();
    if (std::floor(d) != d) ctx.Fail("expected a whole number");
    out = static_cast<T>(d);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) ctx.Fail("expected a number");
    out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) ctx.Fail("expected a string");
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vector2>) {
    if (j.is_array() && j.size() == 2)
      out = {ReadNumber(j[0], ctx), ReadNumber(j[1], ctx)};
    else if (j.is_object() && j.contains("x") && j.contains("y"))
      out = {ReadNumber(j["x"], ctx), ReadNumber(j["y"], ctx)};
    else
      ctx.Fail("expected [x, y]");
  } else if constexpr (std::is_same_v<T, Vector3>) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) ctx.Fail("expected [x, y] or [x, y, z]");
    // [4, 5] gives (4, 5, 0). A caller that needs another default z must set it afterwards, as the
    // prefab builder does for scale.
    out = {ReadNumber(j[0], ctx), ReadNumber(j[1], ctx), j.size() == 3 ? ReadNumber(j[2], ctx) : 0};
  } else if constexpr (std::is_same_v<T, Color>) {
    if (j.is_string()) {
      auto c = Color::FromHex(j.get<std::string>());
      if (!c) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      out = *c;
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      out = {ReadNumber(j[0], ctx), ReadNumber(j[1], ctx), ReadNumber(j[2], ctx),
             j.size() == 4 ? ReadNumber(j[3], ctx) : 1.0f};
    } else {
      ctx.Fail("expected a colour");
    }
  } else if constexpr (std::is_same_v<T, AssetReference>) {
    if (j.is_null()) {
      out = AssetReference();
    } else {
      if (!j.is_string()) ctx.Fail("expected an asset address");
      out = AssetReference(j.get<std::string>());
    }
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    out = j;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected the path of an object in this prefab");
    const std::string path = j.get<std::string>();
    // By the time the resolver runs, the context's path has moved on, so the place is saved now
    // and the error is built from it rather than through ctx.Fail.
    const std::string where = ctx.where();
    // The resolver writes through this pointer, so the field must stay at this address until
    // ResolveDeferred has run.
    T* slot = &out;
    ctx.Defer([slot, path, where, &ctx] {
      GameObject* target = ctx.root() ? ctx.root()->FindChild(path) : nullptr;
      auto fail = [&](const std::string& what) {
        throw LoadError(ctx.file() + ": " + where + ": " + what);
      };
      if (!target) fail("no object at path '" + path + "' in this prefab");
      if constexpr (std::is_same_v<Target, GameObject>) {
        *slot = T(target);
      } else {
        Target* c = target->GetComponent<Target>();
        if (!c) fail("the object at '" + path + "' has no component of the referenced type");
        *slot = T(c);
      }
    });
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) ctx.Fail("expected an array");
    // Clearing first makes the elements start from fresh values, so keys missing in the data
    // cannot keep what an earlier element held.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(std::to_string(i));
      if constexpr (std::is_same_v<T, std::vector<bool>>) {
        // std::vector<bool> hands out proxy objects, not bool&, so a local takes the value first.
        bool b = false;
        ReadValue(j[i], b, ctx);
        out[i] = b;
      } else {
        ReadValue(j[i], out[i], ctx);
      }
      ctx.Pop();
    }
    // References into the vector must not move: vectors are sized once above.
  } else if constexpr (Reflectable<T>) {
    if (!j.is_object()) ctx.Fail("expected an object");
    JsonFieldReader reader(j, ctx);
    out.Reflect(reader);
    reader.CheckAllConsumed();
  } else {
    // The condition depends on T, so it fires only when this branch is instantiated for an
    // unsupported type.
    static_assert(sizeof(T) == 0, "this field type cannot be read from data");
  }
}

// Copying authored fields from an original to its copy, remapping references.
class FieldCollector {
 public:
  // Keeps the address without its type; FieldCopier gets the type back from the matching visit on
  // the other object.
  template <class T>
  void Field(const char*, T& value) {
    fields.push_back(&value);
  }
  template <class T>
  void operator()(const char* name, T& value) {
    Field(name, value);
  }
  std::vector<const void*> fields;
};

template <class T>
void CopyValue(const T& from, T& to, const CopyMap& map);

class FieldCopier {
 public:
  FieldCopier(const std::vector<const void*>& from, const CopyMap& map) : from_(from), map_(map) {}
  template <class T>
  void Field(const char*, T& value) {
    // Fields are paired by visiting order: the third call takes from_[2] and casts it to this
    // field's type. Reflect must therefore list the same fields in the same order on both objects,
    // or the cast reads the wrong type.
    CopyValue(*static_cast<const T*>(from_[next_++]), value, map_);
  }
  template <class T>
  void operator()(const char* name, T& value) {
    Field(name, value);
  }

 private:
  const std::vector<const void*>& from_;
  const CopyMap& map_;
  size_t next_ = 0;
};

template <class T>
void CopyFields(const T& from, T& to, const CopyMap& map) {
  FieldCollector collector;
  // Reflect is not const, but the collector merely takes addresses, so the cast does not lead to a
  // write to the original.
  const_cast<T&>(from).Reflect(collector);
  FieldCopier copier(collector.fields, map);
  to.Reflect(copier);
}

template <class T>
void CopyValue(const T& from, T& to, const CopyMap& map) {
  if constexpr (IsRef<T>::value) {
    to = T(map.Map(from.get()));
  } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
    to.resize(from.size());
    // Elements are copied one by one so that references inside them are remapped too;
    // std::vector<bool> can hold none and takes the plain assignment below.
    for (size_t i = 0; i < from.size(); ++i) CopyValue(from[i], to[i], map);
  } else if constexpr (Reflectable<T>) {
    CopyFields(from, to, map);
  } else {
    to = from;
  }
}

}  // namespace reflection

template <class T>
bool RegisterComponent(const char* name) {
  ComponentType entry;
  entry.name = name;
  entry.create = [] { return std::make_unique<T>(); };
  // Authored fields are copied before CopyWorkedOut, which is called if the type has it, so that
  // it runs on a copy whose fields are already in place.
  entry.copy = [](const Component& from, Component& to, const CopyMap& map) {
    reflection::CopyFields(static_cast<const T&>(from), static_cast<T&>(to), map);
    // What a component works out from its fields, a copy with the same fields can take over.
    if constexpr (requires(T & copy, const T& original) { copy.CopyWorkedOut(original); })
      static_cast<T&>(to).CopyWorkedOut(static_cast<const T&>(from));
  };
  entry.load = [](Component& c, const nlohmann::json& j, FieldLoadContext& ctx) {
    // The prefab builder reads "type" and "enabled" itself, so they must not be reported as
    // unknown here.
    reflection::JsonFieldReader reader(j, ctx, {"type", "enabled"});
    static_cast<T&>(c).Reflect(reader);
    reader.CheckAllConsumed();
  };
  ComponentRegistry::Add(std::type_index(typeid(T)), std::move(entry));
  // The result lets the registration macro initialise a static with this call, which is what makes
  // registration run without anyone calling it.
  return true;
}

}  // namespace platform

// Registers a component type under its class name (use in the type's .cpp file, at namespace
// scope of the type's namespace or globally).
#define PLATFORM_REGISTER_COMPONENT(Type)                                        \
  [[maybe_unused]] static const bool platformRegistered_##Type =                 \
      ::platform::RegisterComponent<Type>(#Type)

// Names the values 0..N-1 of an enumeration for data files (use at global scope).
#define PLATFORM_ENUM_NAMES(Enum, ...)                                           \
  template <>                                                                    \
  struct platform::EnumNames<Enum> {                                             \
    static constexpr bool defined = true;                                        \
    static constexpr std::array names{__VA_ARGS__};                              \
  }
