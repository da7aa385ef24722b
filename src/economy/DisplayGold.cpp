/*
 * Shows the gold balance and flashes each gain or spending through listeners added on enable and
 * removed on disable, with the ids kept in between as the handles for removal.
 */
#include "economy/DisplayGold.h"

#include <string>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"

PLATFORM_REGISTER_COMPONENT(DisplayGold);

void DisplayGold::ShowBalance(uint32_t gold) {
  if (goldText) goldText->SetText(std::to_string(gold));
}

void DisplayGold::Flash(const char* sign, uint32_t amount, const char* trigger) {
  if (goldValueText) goldValueText->SetText(sign + std::to_string(amount));
  platform::Animator* anim =
      animator ? animator.get() : gameObject().GetComponent<platform::Animator>();
  if (anim) anim->SetTrigger(trigger);
}

void DisplayGold::OnEnable() {
  change_ = GoldUpdater::OnGoldChange.Add([this](uint32_t gold) { ShowBalance(gold); });
  use_ = GoldUpdater::OnGoldUse.Add([this](uint32_t amount) { Flash("-", amount, "use"); });
  get_ = GoldUpdater::OnGoldGet.Add([this](uint32_t amount) { Flash("+", amount, "get"); });
  // Changes raised while the display was disabled reached no listener here, so the balance is read
  // afresh from the profile instead of waiting for the next event.
  ShowBalance(PlayerData::Instance().gold);
}

void DisplayGold::OnDisable() {
  GoldUpdater::OnGoldChange.Remove(change_);
  GoldUpdater::OnGoldUse.Remove(use_);
  GoldUpdater::OnGoldGet.Remove(get_);
}
