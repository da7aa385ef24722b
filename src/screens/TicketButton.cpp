/*
 * Runs one speed button: it shows the tickets left, spends one when a faster speed is first
 * chosen, and sets the character's speed. Payment has two parts, the count in the profile's
 * inventory and a static flag per ticket kind in LevelManager; once the flag is set, the speed
 * costs nothing more. The buttons do not know each other: CharacterControl::onSpeedChange tells
 * them all to drop their playing state, and the tapped one then claims it.
 */
#include "screens/TicketButton.h"

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/CharacterControl.h"
#include "play/CharacterLink.h"
#include "play/LevelManager.h"
#include "profile/PlayerData.h"

PLATFORM_REGISTER_COMPONENT(TicketButton);

namespace {

// Every type but Ticket15 gives "Ticket02", so callers must rule out Ticket10 first, as
// inventoryItem does.
const char* TicketCode(TicketType type) {
  return type == TicketType::Ticket15 ? "Ticket01" : "Ticket02";
}

// Returns a reference so that OnClick can set the flag through it. Ticket10 has no flag of its own
// and must not be passed.
bool& UsedFlag(TicketType type) {
  return type == TicketType::Ticket15 ? LevelManager::UseTicket15 : LevelManager::UseTicket20;
}

float Speed(TicketType type) {
  switch (type) {
    case TicketType::Ticket15:
      return 1.5f;
    case TicketType::Ticket20:
      return 2.0f;
    case TicketType::Ticket10:
      break;
  }
  return 1.0f;
}

CharacterLink* Character() {
  MainManager* main = MainManager::instance.get();
  return main ? main->character() : nullptr;
}

}  // namespace

InventoryItem* TicketButton::inventoryItem() const {
  if (ticketType == TicketType::Ticket10) return nullptr;
  return PlayerData::Instance().GetInventoryItem(TicketCode(ticketType));
}

void TicketButton::Awake() {
  if (button) button->onClick.Add([this] { OnClick(); });
}

void TicketButton::OnEnable() {
  speedListener_ = CharacterControl::onSpeedChange.Add([this] { Stopped(); });
  payListener_ =
      PayoutService::OnItemPayComplete.Add([this](const std::string& id) { ItemUpdate(id); });
  initListener_ = PlayerData::onInit.Add([this] { PlayerDataInit(); });
  // If the profile does not exist yet, the onInit listener above does this first refresh.
  if (PlayerData::CheckInstance()) UpdateInfo();
}

void TicketButton::OnDisable() {
  CharacterControl::onSpeedChange.Remove(speedListener_);
  PayoutService::OnItemPayComplete.Remove(payListener_);
  PlayerData::onInit.Remove(initListener_);
}

void TicketButton::ItemUpdate(const std::string&) { UpdateInfo(); }

void TicketButton::PlayerDataInit() { UpdateInfo(); }

void TicketButton::UpdateInfo() {
  auto trigger = [this](const char* name) {
    if (animator) animator->SetTrigger(name);
  };
  // The 1.0× speed needs no ticket, so a refresh marks it as the current one without looking at
  // the inventory.
  if (ticketType == TicketType::Ticket10) {
    isPlaying = true;
    trigger("Playing");
    return;
  }
  isPlaying = false;
  // Covers both a missing inventory entry and a count of zero; a positive count replaces it below.
  if (ticketText) ticketText->SetText("0");
  const InventoryItem* item = inventoryItem();
  if (item && item->Count > 0) {
    if (ticketText) ticketText->SetText(std::to_string(item->Count));
    trigger("Normal");
    return;
  }
  // Without tickets the speed is still there once it was paid for in this attempt series.
  trigger(UsedFlag(ticketType) ? "Normal" : "Disabled");
}

void TicketButton::OnClick() {
  CharacterLink* character = Character();
  // A tap on the speed already running ends here, before any ticket could be spent.
  if (!character || character->isDirectorStopped() || isPlaying) return;
  // With 3 tickets and the flag unset, a tap leaves 2 and sets the flag; a later tap on the same
  // kind skips this block and the count stays 2.
  if (ticketType != TicketType::Ticket10 && !UsedFlag(ticketType)) {
    InventoryItem* item = inventoryItem();
    if (!item || item->Count <= 0) {
      // No ticket of this kind: the run stands still while the ticket shop is open. The 2.0×
      // button does what the 1.5× one does, so both lead to the tickets that are missing.
      MainManager::TimeScale(0);
      if (MainManager::instance) MainManager::instance->OpenPopup(Popup::Shop_Play);
      return;
    }
    // The pointer leads to the entry held by the profile, so this lowers the stored count itself.
    item->Count -= 1;
    if (ticketText) ticketText->SetText(std::to_string(item->Count));
    UsedFlag(ticketType) = true;
  }
  // A speed change event raised in this call reaches this button's Stopped too, so the playing
  // state is set only afterwards; the other way round it would be cleared again.
  character->SetSpeed(Speed(ticketType));
  isPlaying = true;
  if (animator) animator->SetTrigger("Playing");
}

void TicketButton::Stopped() {
  // Buttons that were not playing keep their look, so "Disabled" is not turned into "Normal" by a
  // speed change.
  if (!isPlaying) return;
  isPlaying = false;
  if (animator) animator->SetTrigger("Normal");
  platform::Debug::Log(
      std::string(platform::EnumNames<TicketType>::names[static_cast<size_t>(ticketType)]) +
      " : isPlaying " + (isPlaying ? "True" : "False"));
}
