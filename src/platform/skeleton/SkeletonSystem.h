#pragma once

#include "platform/core/EngineSystem.h"

namespace platform {

class Scene;

// Advances every active skeleton of the scene by the frame's game time and then moves the bone
// followers, in the animation stage (after timelines, so animations they set this frame pose).
class SkeletonSystem final : public EngineSystem {
 public:
  explicit SkeletonSystem(Scene& scene) : scene_(scene) {}
  void OnAnimate() override;
  // One update of `seconds` (tests and tools).
  void Step(float seconds);

 private:
  Scene& scene_;
};

}  // namespace platform
