#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

// A weak handle to a scene object or component. It reads as empty once the object is destroyed,
// so code holding it across frames can test it the way the game tests for "none".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit so `Ref<T> r = nullptr` reads naturally
  Ref(T* object) : ptr_(object) {  // NOLINT
    if (object) token_ = object->lifeToken();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferenced an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const int> token_;
};

}  // namespace platform
