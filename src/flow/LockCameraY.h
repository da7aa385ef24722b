#pragma once

#include "platform/camera/VirtualCameraExtension.h"

// Keeps a virtual camera at a fixed height: after its final stage the raw position's y is
// replaced, so the camera follows the character sideways only.
class LockCameraY : public platform::VirtualCameraExtension {
 public:
  // World units.
  float m_YPosition = 0;

  void PostPipelineStageCallback(platform::VirtualCamera& vcam, platform::VirtualCameraStage stage,
                                 platform::CameraState& state, float deltaTime) override;

  template <class V>
  void Reflect(V& v) {
    VirtualCameraExtension::Reflect(v);
    v.Field("m_YPosition", m_YPosition);
  }
};
