#pragma once

#include <vector>

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class VirtualCamera;

// Sits on the rendering camera's object and shows the live virtual camera: the active one with
// the highest priority (on a tie, the one enabled last). When the live camera changes it cuts,
// or blends over `defaultBlend` seconds. Each update moves its object to the result and sets
// the orthographic size of the Camera on it.
class CameraBrain : public Component {
 public:
  // Seconds of an ease-in-out blend between cameras; 0 cuts.
  float defaultBlend = 0;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("defaultBlend", defaultBlend);
  }

  // nullptr when no virtual camera is active.
  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  const CameraState& outputState() const { return output_; }
  bool isBlending() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
  bool hasOutput() const { return hasOutput_; }

  // Picks the live camera among `cameras` and updates the output (the frame loop calls it
  // after the virtual cameras updated).
  void ManualUpdate(const std::vector<VirtualCamera*>& cameras, float deltaTime);

  // The live camera's choice among `cameras` (highest priority, latest enabled on a tie).
  static VirtualCamera* ChooseLive(const std::vector<VirtualCamera*>& cameras);

 private:
  Ref<VirtualCamera> live_;
  CameraState output_;
  CameraState blendFrom_;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  bool hasOutput_ = false;
};

}  // namespace platform
