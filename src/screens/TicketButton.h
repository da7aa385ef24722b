#pragma once

#include "economy/TicketType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
class Text;
}  // namespace platform

class InventoryItem;

// One of the HUD's three speed buttons (1.0×, 1.5×, 2.0×), together a radio group: the button of
// the current speed plays "Playing", the others "Normal" (or "Disabled" without tickets). A
// faster speed spends one ticket of its kind once per attempt series; without a ticket the button
// pauses the run and opens the in-level ticket shop.
class TicketButton : public platform::Component {
 public:
  platform::Ref<platform::Button> button;
  TicketType ticketType = TicketType::Ticket10;
  // Triggers "Normal", "Playing" and "Disabled".
  platform::Ref<platform::Animator> animator;
  // The number of tickets owned.
  platform::Ref<platform::Text> ticketText;
  // This button's speed is the current one.
  bool isPlaying = false;

  // The inventory entry of this button's ticket, or nullptr.
  InventoryItem* inventoryItem() const;

  void OnClick();
  // The count and the look from the profile and the attempt's paid speeds.
  void UpdateInfo();
  // Another speed was chosen: this button falls back to "Normal" if it was playing.
  void Stopped();
  void ItemUpdate(const std::string& id);
  void PlayerDataInit();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("button", button);
    v.Field("ticketType", ticketType);
    v.Field("animator", animator);
    v.Field("ticketText", ticketText);
  }

 private:
  platform::ListenerId speedListener_ = 0, payListener_ = 0, initListener_ = 0;
};
