#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// Base of everything the scene tree owns (game objects and components). Each object carries a
// life token; `Ref<T>` watches it, so a handle to a destroyed object reads as empty.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Unique for the life of the process; never reused.
  uint64_t GetInstanceID() const { return instanceId_; }
  // True once Destroy was asked for; the object goes away at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  const std::shared_ptr<const int>& lifeToken() const { return lifeToken_; }

 protected:
  void MarkDestroying() { destroying_ = true; }

 private:
  friend class Scene;
  std::shared_ptr<const int> lifeToken_;
  uint64_t instanceId_;
  bool destroying_ = false;
};

}  // namespace platform
