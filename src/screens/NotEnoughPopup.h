#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}  // namespace platform

// The gold-shortage overlay: plays its animation once and removes itself. With `isCallShop` it
// locks the interface (taps and the back key) while it plays and then leads to a gold shop:
// the shop's gold tab in the shop, the in-game gold shop on the ready and result screens. It never
// takes a tap of its own.
class NotEnoughPopup : public platform::Component {
 public:
  // Its animation; the last state is kDoneState.
  platform::Ref<platform::Animator> anim;
  // Whether the popup leads on to a gold shop after its animation.
  bool isCallShop = false;

  static constexpr const char* kDoneState = "UI_NotEnoughGold_Done";

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("anim", anim);
    v.Field("isCallShop", isCallShop);
  }

 private:
  void Lock(bool locked);
  bool locked_ = false;
  bool done_ = false;
};
