#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

// The notice that the sword must pass through the character's hand: plays its animation once
// and removes itself. It never takes a tap or a stroke, so drawing goes on beneath it.
class NotHandPopup : public platform::Component {
 public:
  // Its animation; the last state is kDoneState.
  platform::Ref<platform::Animator> anim;

  static constexpr const char* kDoneState = "UI_NotHand_Done";

  void Update() override;

  // Releases an overlay instance through the asset store, destroying it when the store did not
  // create it.
  static void ReleaseOverlay(platform::GameObject& overlay);

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("anim", anim);
  }

 private:
  bool done_ = false;
};
