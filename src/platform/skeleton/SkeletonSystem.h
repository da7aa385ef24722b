#pragma once

#include "platform/core/EngineSystem.h"

namespace platform {

class Scene;

// Advances every active skeleton of the scene by one fixed step of game time and then moves the
// bone followers, at the end of each fixed step (after timelines, so animations they set in a
// step pose in it). Held weapons follow the hand bone, so this is part of the run's physics.
class SkeletonSystem final : public EngineSystem {
 public:
  explicit SkeletonSystem(Scene& scene) : scene_(scene) {}
  void OnFixedAnimate() override;
  // One update of `seconds` (tests and tools).
  void Step(float seconds);

 private:
  Scene& scene_;
};

}  // namespace platform
