/*
 * Chooses the live virtual camera on each ManualUpdate and writes its state, or a blend towards
 * it, to the object's transform and Camera. output_ holds what was last shown and is the starting
 * point of the next blend, so the virtual cameras must have updated first.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "platform/assets/ComponentReflection.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(CameraBrain);

namespace {
void ResetCameraCuts() { CameraBrain::cutsOnly = false; }
PLATFORM_STATIC_RESET(ResetCameraCuts);
}  // namespace

VirtualCamera* CameraBrain::ChooseLive(const std::vector<VirtualCamera*>& cameras) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : cameras) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
      best = c;
  }
  return best;
}

float CameraBrain::BlendSeconds(const VirtualCamera* from, const VirtualCamera& to) const {
  if (cutsOnly) return 0;
  auto matches = [](const std::string& pattern, const VirtualCamera* camera) {
    return pattern == "*" || (camera && camera->gameObject().name() == pattern);
  };
  for (const auto& blend : customBlends)
    if (matches(blend.from, from) && matches(blend.to, &to)) return blend.seconds;
  return defaultBlend;
}

void CameraBrain::ManualUpdate(const std::vector<VirtualCamera*>& cameras, float deltaTime) {
  VirtualCamera* live = ChooseLive(cameras);
  if (!live) {
    // output_ and hasOutput_ are kept, so the view stays put, and the next camera can still blend
    // from it.
    live_.reset();
    return;
  }
  if (live_.get() != live) {
    const float seconds = BlendSeconds(live_.get(), *live);
    if (hasOutput_ && seconds > 0) {
      // Starts from the picture on screen, not from the old camera, so a change in the middle of a
      // blend causes no jump. The very first output has nothing to start from and cuts.
      blendFrom_ = output_;
      blendElapsed_ = 0;
      blendDuration_ = seconds;
    } else {
      blendDuration_ = 0;
    }
    live_ = Ref<VirtualCamera>(live);
  }
  CameraState target = live->state();
  if (isBlending()) {
    blendElapsed_ += deltaTime;
    float t = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
    // Smoothstep eases both ends: a quarter of the way through, 0.25 becomes 0.156, while 0.5
    // stays 0.5.
    t = t * t * (3 - 2 * t);
    CameraState mixed;
    // The final positions already include the corrections, so the mixed state carries none of its
    // own; otherwise they would count twice.
    mixed.rawPosition = Vector3::Lerp(blendFrom_.finalPosition(), target.finalPosition(), t);
    mixed.orthographicSize =
        blendFrom_.orthographicSize + (target.orthographicSize - blendFrom_.orthographicSize) * t;
    target = mixed;
  }
  output_ = target;
  hasOutput_ = true;
  transform().setPosition(output_.finalPosition());
  if (auto* camera = gameObject().GetComponent<Camera>())
    camera->orthographicSize = output_.orthographicSize;
}

}  // namespace platform
