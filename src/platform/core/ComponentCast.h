#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "platform/core/Component.h"

namespace platform {

// `dynamic_cast<T*>` of a component, remembered per dynamic type. The typed searches of a scene
// run every frame over every component (each engine system looks for its own kind), and a
// dynamic_cast that fails walks the class hierarchy comparing type names. Its answer depends only
// on the component's dynamic type (a component has a single Component base), so the main thread
// keeps, per T and per dynamic type, whether it is a T and the pointer adjustment. The table
// holds facts about types, never about objects, so nothing in it outlives its truth. Other
// threads cast without remembering: thread-local tables (2 KB per T) would be zeroed on every
// thread's start, a hundred kilobytes of fresh pages on the thread that starts it.
namespace detail {
// True on the thread that ran the program's static initialisation, the main thread.
inline constinit thread_local bool castTablesThread = false;
}  // namespace detail

template <class T>
class ComponentCast {
 public:
  static T* From(Component* c) {
    if (!c) return nullptr;
    if (!detail::castTablesThread) return dynamic_cast<T*>(c);
    const std::type_info* type = &typeid(*c);
    static constinit Table table{};
    size_t slot = Slot(type);
    for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
      Entry& e = table.entries[slot];
      if (e.type == type) return Apply(c, e.offset);
      if (e.type) continue;
      T* t = dynamic_cast<T*>(c);
      e.type = type;
      e.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotT;
      return t;
    }
    // More distinct types than slots: answer without remembering.
    return dynamic_cast<T*>(c);
  }

 private:
  static constexpr size_t kSlots = 128;
  static constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;

  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  struct Table {
    Entry entries[kSlots];
  };

  static size_t Slot(const std::type_info* type) {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 57) & (kSlots - 1);
  }
  static T* Apply(Component* c, std::ptrdiff_t offset) {
    if (offset == kNotT) return nullptr;
    return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(c) + offset));
  }
};

}  // namespace platform
