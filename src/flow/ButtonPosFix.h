#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

// Puts a UI button at the screen height of a world object once the cameras are fitted: two
// frames after the first fit it projects the object through the main camera into `root`'s
// space and sets the button's y (its x stays).
class ButtonPosFix : public platform::Component {
 public:
  // The rectangle whose local space is used.
  platform::Ref<platform::RectTransform> root;
  // The rectangle moved.
  platform::Ref<platform::RectTransform> button;
  // The world object followed.
  platform::Ref<platform::GameObject> target;
  // Canvas units added to the projected y.
  float offsetY = 0;

  // Frames between the fit and the move (the layout settles in between).
  static constexpr int kFramesAfterFit = 2;

  void Awake() override;
  void OnDestroy() override;
  // Moves the button now.
  void PlaceButton();

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("root", root);
    v.Field("button", button);
    v.Field("target", target);
    v.Field("offsetY", offsetY);
  }

 private:
  platform::Coroutine FollowFit();
  platform::ListenerId listener_ = 0;
  bool subscribed_ = false;
};
