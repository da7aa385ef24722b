#pragma once

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"

namespace platform {

class VirtualCamera;

// A component beside a VirtualCamera that adjusts its result after a pipeline stage (for
// example pinning the height after the final stage).
class VirtualCameraExtension : public Component {
 public:
  virtual void PostPipelineStageCallback(VirtualCamera& vcam, VirtualCameraStage stage,
                                         CameraState& state, float deltaTime) = 0;
};

}  // namespace platform
