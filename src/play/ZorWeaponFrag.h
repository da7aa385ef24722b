#pragma once

#include <random>

#include "platform/core/Ref.h"
#include "play/ZorObject.h"

namespace platform {
class Rigidbody2D;
}

// A fragment a device scatters when it breaks: waits inactive inside the device, is flung away
// from what broke it, and falls free after touching a wall while still kinematic.
class ZorWeaponFrag : public ZorObject {
 public:
  platform::Ref<platform::Rigidbody2D> rigid2d;
  // Size of the fling impulse.
  float force = 3;

  // Activates the fragment, flings it away from the point of `other` nearest to it (with a
  // little randomness) and moves it out of the device to the device's parent.
  void StartFrag(const platform::Collider2D& other);
  void CollsionEnter(const platform::Collision2D& collision) override;

  // The source of the fling's randomness; seeded the same at its first use in each run
  // (LevelManager.runSerial) so runs repeat.
  static std::mt19937& Random();
  static void Reset();

  template <class V>
  void Reflect(V& v) {
    ZorObject::Reflect(v);
    v.Field("rigid2d", rigid2d);
    v.Field("force", force);
  }

 private:
  static constexpr unsigned kSeed = 20261223u;
  static inline std::mt19937 random_{kSeed};
  static inline int seededRun_ = -1;
};
