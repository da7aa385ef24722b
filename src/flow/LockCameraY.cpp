/*
 * Overwrites the camera's raw height in the Finalize stage and leaves x and z as they were
 * computed.
 */
#include "flow/LockCameraY.h"

#include "platform/assets/ComponentReflection.h"

PLATFORM_REGISTER_COMPONENT(LockCameraY);

void LockCameraY::PostPipelineStageCallback(platform::VirtualCamera& /*vcam*/,
                                            platform::VirtualCameraStage stage,
                                            platform::CameraState& state, float /*deltaTime*/) {
  // Other stages leave the state untouched.
  if (stage == platform::VirtualCameraStage::Finalize) state.rawPosition.y = m_YPosition;
}
