#pragma once

#include "platform/core/EngineSystem.h"

namespace platform {

class Scene;

// Advances every active director of the scene by the frame's game time in the animation stage
// (before skeletons, so an animation a clip sets this frame is posed this frame).
class TimelineSystem final : public EngineSystem {
 public:
  explicit TimelineSystem(Scene& scene) : scene_(scene) {}
  void OnAnimate() override;
  // One advance of `seconds` (tests and tools).
  void Step(double seconds);

 private:
  Scene& scene_;
};

}  // namespace platform
