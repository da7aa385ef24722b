#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}  // namespace platform

// The in-level ticket shop, opened by a speed button without tickets while the run stands still.
// It holds ordinary shop cells and closes itself after any payout; closing it lets the run go on.
class PlayShopPopup : public platform::Component {
 public:
  platform::Ref<platform::Button> btnClose;

  // A payout while shown (a ticket bought in one of the cells) closes the popup.
  void ItemUpdate(const std::string& id);
  void Close();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnClose", btnClose);
  }

 private:
  platform::ListenerId payListener_ = 0;
};
