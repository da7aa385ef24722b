/*
 * Computes a camera's state for the frame: follow with damping, then the extensions' adjustments,
 * then the transform. rawPosition carries the damped motion from one update to the next, and
 * previousStateValid_ says whether it may be used.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/assets/ComponentReflection.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(VirtualCamera);

namespace {

long long nextActivation = 0;
void ResetActivation() { nextActivation = 0; }
PLATFORM_STATIC_RESET(ResetActivation);

// The fraction of the gap closed in `dt` so that 99% closes in `damping` seconds.
float Damp(float gap, float damping, float dt) {
  if (damping <= 0) return gap;
  if (dt <= 0) return 0;
  // Exponential decay makes the result independent of how time is cut into frames. With damping 1,
  // a step of 0.5 s closes 90% of the gap and two such steps close 99%.
  return gap * (1.0f - std::exp(-4.6f * dt / damping));
}

}  // namespace

void VirtualCamera::OnEnable() {
  activationOrder_ = ++nextActivation;
  previousStateValid_ = false;
}

void VirtualCamera::ForceCameraPosition(Vector3 position) {
  transform().setPosition(position);
  state_.rawPosition = position;
  state_.positionCorrection = {};
  previousStateValid_ = false;
}

void VirtualCamera::OnTargetObjectWarped(Vector3 delta) {
  // State and transform shift together and the state stays valid, so the remaining gap to the
  // target, and with it the damping, carries on as before the jump.
  state_.rawPosition = state_.rawPosition + delta;
  transform().setPosition(transform().position() + delta);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  // Continues from rawPosition, not the transform, because the transform includes last frame's
  // correction, which would otherwise leak into the damping.
  Vector3 position = previousStateValid_ ? state_.rawPosition : transform().position();
  if (GameObject* target = follow.get()) {
    const Vector3 desired = target->transform().position() + followOffset;
    if (previousStateValid_) {
      position.x += Damp(desired.x - position.x, damping.x, deltaTime);
      position.y += Damp(desired.y - position.y, damping.y, deltaTime);
      // Depth is never damped.
      position.z = desired.z;
    } else {
      position = desired;
    }
  }
  state_.rawPosition = position;
  // Extensions start from zero each update, so corrections do not add up over frames.
  state_.positionCorrection = {};
  state_.orthographicSize = orthographicSize;

  auto extensions = gameObject().GetComponents<VirtualCameraExtension>();
  // Stages form the outer loop: every active extension hears Body before one hears Aim.
  for (VirtualCameraStage stage : {VirtualCameraStage::Body, VirtualCameraStage::Aim,
                                   VirtualCameraStage::Noise, VirtualCameraStage::Finalize})
    for (auto* ext : extensions)
      if (ext->isActiveAndEnabled())
        ext->PostPipelineStageCallback(*this, stage, state_, deltaTime);

  transform().setPosition(state_.finalPosition());
  previousStateValid_ = true;
}

}  // namespace platform
