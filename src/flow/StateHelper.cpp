/*
 * Carries out the navigation, retry, pause, speed and share actions that buttons and code ask for.
 * Most pass through to the current MainManager and do nothing when there is none. The hint retries
 * first settle the cost in the player profile, then mark the hint on the level session, and only
 * then restart the level. Play speed goes to the character link instead of the global time scale.
 */
#include "flow/StateHelper.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/l10n/Localization.h"
#include "platform/services/ShareSheet.h"
#include "play/CharacterLink.h"
#include "play/LevelSessionLink.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "services/AnalyticsEventManager.h"

PLATFORM_REGISTER_COMPONENT(StateHelper);

platform::Event<int> StateHelper::OnSelectShopTab;

namespace {

// The event is static and outlives the screens that listen to it, so a static reset has to drop
// its listeners.
void ResetStateHelperStatics() { StateHelper::OnSelectShopTab.Clear(); }
PLATFORM_STATIC_RESET(ResetStateHelperStatics);

// Null while no main controller exists, so each caller tests the result.
MainManager* Main() { return MainManager::instance.get(); }

CharacterLink* Character() {
  MainManager* main = Main();
  return main ? main->character() : nullptr;
}

// The plain retry, used once a hint has been marked for the level; RetryStatic takes the counting
// one instead.
void MainRetry() {
  if (MainManager* main = Main()) main->Retry();
}

// A catalogue price as whole gold: rounded to nearest, never below 0.
uint32_t GoldPrice(float cost) {
  // Written as a negation so that NaN also gives 0.
  if (!(cost > 0)) return 0;
  // As a float this constant rounds up to 4294967296, one more than uint32_t can hold. The next
  // float below it is 4294967040, which fits.
  if (cost >= 4294967295.0f) return UINT32_MAX;
  // Halves round away from zero: 2.5 becomes 3 and 2.4 becomes 2.
  return static_cast<uint32_t>(std::lround(cost));
}

}  // namespace

// A missing character counts as stopped, which makes the pause and ticket buttons do nothing
// outside a run.
bool StateHelper::IsStopped() {
  CharacterLink* link = Character();
  return !link || link->isDirectorStopped();
}

void StateHelper::RetryStatic() { MainManager::RetryCountingHint(); }

bool StateHelper::RetryUseHint() {
  auto& profile = PlayerData::Instance();
  InventoryItem* hint = profile.GetInventoryItem("Hint");
  // A profile without a hint entry gets one here, so the count below can be read without another
  // null check.
  if (!hint) hint = &profile.AddInventoryItem("Hint");
  if (hint->Count <= 0) return false;
  hint->Count -= 1;
  // Marked before the restart, so the flag is already in place when Retry runs.
  LevelSessionLink::Current().SetUseHint(true);
  MainRetry();
  SaveProfile();
  return true;
}

bool StateHelper::RetryUseHintGold(bool isSale) {
  const std::string id = isSale ? "SHOP603" : "SHOP604";
  auto& profile = PlayerData::Instance();
  // A catalogue that is not loaded is treated like a missing entry: logged, and nothing is
  // charged.
  const ShopData* entry = profile.shopDataList ? profile.shopDataList->FindShopData(id) : nullptr;
  if (!entry) {
    platform::Debug::LogError("hint entry " + id + " is missing from the catalogue");
    return false;
  }
  const uint32_t price = GoldPrice(entry->cost);
  // Must come before anything is changed, as a refused purchase may not start the cooldown or take
  // gold. With a price of 300, a balance of 300 passes and leaves 0, while 299 opens the shortage
  // overlay.
  if (profile.gold < price) {
    if (MainManager* main = Main()) main->OpenNotEnoughGold();
    return false;
  }
  // The time of the purchase, as the shop's sale cell stamps it: its hourly cooldown counts from
  // here (a bare date would free the sale again an hour after midnight).
  if (isSale) profile.lastDailyHintSale = platform::Clock::Current().Now();
  // Moving the marker from 1 to 2 keeps this event from being sent again on the next purchase.
  if (profile.afterFirstGold == 1) {
    profile.afterFirstGold = 2;
    AnalyticsEventManager::AfterFirstGold(id);
  }
  AnalyticsEventManager::BuyReward(EventType::Gold, id);
  profile.gold -= price;
  // Saved now: the level record reports this balance, so a restart must not refund it.
  SaveProfile();
  // The two notices carry different numbers: UpdateGold gets the new balance, OnGoldUse the amount
  // spent.
  GoldUpdater::UpdateGold(profile.gold);
  GoldUpdater::OnGoldUse.Invoke(price);
  LevelSessionLink::Current().SetUseHint(true);
  MainRetry();
  return true;
}

// Takes neither stock nor gold, so the caller must run it only once the advertisement has been
// earned.
void StateHelper::RetryUseHintAD() {
  // The time, as the shop's advertisement hint cell stamps it (its cooldown is an hour).
  PlayerData::Instance().lastDailyHint = platform::Clock::Current().Now();
  LevelSessionLink::Current().SetUseHint(true);
  MainRetry();
}

void StateHelper::NextLevelStatic() {
  LevelSessionLink::Current().ResetStat();
  if (MainManager* main = Main()) main->NextLevel();
}

void StateHelper::GotoReady() {
  if (MainManager* main = Main()) main->ChangeState(State::InGameReady);
}

void StateHelper::GotoReadyHome() {
  MainManager* main = Main();
  if (!main) return;
  // The level is chosen before the state change so that entering the ready state finds it set.
  main->currentLevel = main->LastOpenLevel();
  main->ChangeState(State::InGameReady);
}

void StateHelper::GotoHomeStatic() {
  LevelSessionLink::Current().ResetStat();
  if (MainManager* main = Main()) main->OpenHome();
}

void StateHelper::GotoGoldShopStatic() {
  LevelSessionLink::Current().ResetStat();
  OnSelectShopTab.Invoke(0);
  if (MainManager* main = Main()) main->ChangeState(State::Shop);
}

void StateHelper::ClosePopup() {
  if (MainManager* main = Main()) main->ClosePopup();
}

void StateHelper::OpenPauseStatic() {
  if (IsStopped()) return;
  // Game time is frozen before the popup opens, and nothing here starts it again.
  MainManager::TimeScale(0);
  if (MainManager* main = Main()) main->OpenPopup(Popup::Pause);
}

void StateHelper::OpenPopup(int idx) {
  if (MainManager* main = Main()) main->OpenPopup(idx);
}

// With a ticket, one is used up and the run goes to 1.5 speed, so a count of 3 becomes 2. Without
// one, the game freezes and the Shop_Play popup opens.
void StateHelper::Button_Play_15() {
  if (IsStopped()) return;
  InventoryItem* ticket = PlayerData::Instance().GetInventoryItem("Ticket01");
  if (ticket && ticket->Count > 0) {
    ticket->Count -= 1;
    SetPlaySpeed_15();
    return;
  }
  MainManager::TimeScale(0);
  if (MainManager* main = Main()) main->OpenPopup(Popup::Shop_Play);
}

void StateHelper::Button_Play_20() {
  if (IsStopped()) return;
  InventoryItem* ticket = PlayerData::Instance().GetInventoryItem("Ticket02");
  // Without a ticket the button does nothing; the ticket button of the HUD offers the shop.
  if (!ticket || ticket->Count <= 0) return;
  ticket->Count -= 1;
  SetPlaySpeed_20();
}

// Without a character the request is dropped.
void StateHelper::SetPlaySpeed(float speed) {
  if (CharacterLink* link = Character()) link->SetSpeed(speed);
}

void StateHelper::TestStop() { MainManager::TimeScale(0); }
void StateHelper::TestStart() { MainManager::TimeScale(1); }

std::string StateHelper::ShareText() {
  return platform::Localization::GetString("SHARE_01") + "\n" +
         platform::Settings::GetString("share_link");
}

void StateHelper::ShareStatic() {
  platform::ShareRequest request;
  request.text = ShareText();
  request.chooserTitle = kShareTitle;
  platform::ShareSheet::Current().Share(request);
}

void StateHelper::PrologueEndStatic() { MainManager::PrologueEndStatic(); }

void StateHelper::OpenIngameGoldShop() {
  if (MainManager* main = Main()) main->OpenInGameGoldShop();
}

void StateHelper::CloseTutorial() {
  if (MainManager* main = Main()) main->CloseTutorial();
}
