#pragma once

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

// A camera position the brain can show: the live one is the active camera with the highest
// priority. It follows `follow` at `followOffset` (with optional damping), its lens has an
// orthographic size, and extensions on its object run after its stages. Its own transform is
// moved to its result every update.
class VirtualCamera : public Component {
 public:
  // Higher wins; 10 by default.
  int priority = 10;
  // Half the vertical view in world units; 5 by default.
  float orthographicSize = 5;
  // The object to follow (none: the camera stays where its transform is).
  Ref<GameObject> follow;
  // World offset from the followed object; (0, 0, -10) by default.
  Vector3 followOffset{0, 0, -10};
  // Seconds to close most of the gap to the followed position, per axis; 0 snaps.
  Vector2 damping{0, 0};

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("priority", priority);
    v.Field("orthographicSize", orthographicSize);
    v.Field("follow", follow);
    v.Field("followOffset", followOffset);
    v.Field("damping", damping);
  }

  void OnEnable() override;

  // The result of the last update.
  const CameraState& state() const { return state_; }
  // Computes this frame's state (the frame loop calls it after LateUpdate).
  void UpdateCameraState(float deltaTime);

  // With false, the next update starts fresh from the transform, without damping.
  bool previousStateIsValid() const { return previousStateValid_; }
  void setPreviousStateIsValid(bool valid) { previousStateValid_ = valid; }
  // Puts the camera at `position` at once and forgets its previous state.
  void ForceCameraPosition(Vector3 position);
  // The followed object jumped by `delta`: the camera jumps with it instead of damping.
  void OnTargetObjectWarped(Vector3 delta);

  // Bumped each time a camera is enabled, so ties in priority go to the latest.
  long long activationOrder() const { return activationOrder_; }

 private:
  CameraState state_;
  bool previousStateValid_ = false;
  long long activationOrder_ = 0;
};

}  // namespace platform
