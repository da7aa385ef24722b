#pragma once

#include "platform/core/EngineSystem.h"

namespace platform {

class Scene;

// The camera stage of the frame: every active virtual camera updates, then every brain picks
// its live camera and moves the rendering camera.
class CameraSystem final : public EngineSystem {
 public:
  explicit CameraSystem(Scene& scene) : scene_(scene) {}
  void OnCameras() override;
  // One update of `seconds` (tests and tools).
  void Step(float seconds);

 private:
  Scene& scene_;
};

}  // namespace platform
