#pragma once

#include <memory>

#include "platform/core/Vector2.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// The short effect where a weapon strikes a wall: "eff_wall_hit", loaded once and kept for the
// rest of the process.
class WallHitParticle {
 public:
  static constexpr const char* kAddress = "eff_wall_hit";

  // Loads the effect template (blocking) unless it is loaded already. A missing effect is
  // logged once and leaves Spawn doing nothing.
  static void Init();
  // One effect at `pos` with no rotation, as a child of `root` (the scene root when null).
  static platform::GameObject* Spawn(platform::Transform* root, platform::Vector2 pos);

  static void Reset();

 private:
  static inline std::unique_ptr<platform::GameObject> wallHitEffect;
  static inline bool failed_ = false;
};
