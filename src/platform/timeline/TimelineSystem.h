#pragma once

#include "platform/core/EngineSystem.h"

namespace platform {

class Scene;

// Advances every active director of the scene by one fixed step of game time at the end of each
// fixed step (before skeletons, so an animation a clip sets in a step is posed in that step).
// Markers therefore fire at the same step of a run whatever the frame times are.
class TimelineSystem final : public EngineSystem {
 public:
  explicit TimelineSystem(Scene& scene) : scene_(scene) {}
  void OnFixedAnimate() override;
  // One advance of `seconds` (tests and tools).
  void Step(double seconds);

 private:
  Scene& scene_;
};

}  // namespace platform
