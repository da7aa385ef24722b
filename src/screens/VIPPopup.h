#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

// The daily VIP reward: the entry "SHOP510" once per calendar day. While today's reward is
// available the claim button, the back key and the close button all take it; afterwards the
// "received" badge shows and the close button closes.
class VIPPopup : public platform::Component {
 public:
  platform::Ref<platform::Button> btnGet;
  platform::Ref<platform::Button> btnClose;
  platform::Ref<platform::GameObject> received;

  static constexpr const char* kShopId = "SHOP510";

  void GetReward();
  void UpdateUI();
  void OnCloseBtn();

  void Awake() override;
  void OnEnable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnGet", btnGet);
    v.Field("btnClose", btnClose);
    v.Field("received", received);
  }
};
