/*
 * Runs the failure screen: it shows a tip, the hint stock and a price, and turns each button into
 * a reported choice followed by a call to StateHelper, the hint shop or the stroke playback.
 * OnEnable refreshes all of this for the failed level and subscribes to payouts and advertisement
 * rewards; OnDisable ends both subscriptions. The level's state comes from LevelManager, whose
 * UseHint flag closes the stock and advertisement hints once a hint is active.
 */
#include "screens/ResultFailedPopup.h"

#include <cmath>

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "flow/StrokePlayback.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedText.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "services/ADButton.h"
#include "services/ADManager.h"
#include "services/AnalyticsEventManager.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ResultFailedPopup);

namespace {
constexpr int kFailSound = 6;

// Adds a missing entry with a count of 0, so a profile that has never held a hint reads as 0 and
// not as null.
int HintStock() {
  auto& profile = PlayerData::Instance();
  InventoryItem* hint = profile.GetInventoryItem("Hint");
  if (!hint) hint = &profile.SetInventoryItem("Hint", 0);
  return hint->Count;
}
}  // namespace

// The advertisement button is not wired here; its result arrives through the reward listener added
// in OnEnable.
void ResultFailedPopup::Awake() {
  if (btnRetryHint) btnRetryHint->onClick.Add([this] { OnRetryHintMy(); });
  if (btnClose) btnClose->onClick.Add([this] { OnClose(); });
  if (btnRetry) btnRetry->onClick.Add([this] { OnRetry(); });
  if (btnRetryHintGold) btnRetryHintGold->onClick.Add([this] { OnRetryHintGold(); });
  if (btnRetryHintGoldSale) btnRetryHintGoldSale->onClick.Add([this] { OnRetryHintGoldSale(); });
  if (btnWatchAgain) btnWatchAgain->onClick.Add([this] { OnWatchAgain(); });
}

void ResultFailedPopup::Start() {
  if (!animator) animator = gameObject().GetComponent<platform::Animator>();
  if (animator) animator->Update(0.0f);
}

void ResultFailedPopup::ShowHintCount() {
  if (hintCount) hintCount->SetText("x" + std::to_string(HintStock()));
}

void ResultFailedPopup::OnEnable() {
  HintStock();
  const auto& tips = LevelManager::currentLevelData.tips;
  // Each retry moves on to the next tip and wraps round: with 3 tips, RetryCount 4 gives index 1.
  // The test for an empty list also keeps the remainder from dividing by zero.
  if (tipString && !tips.empty())
    tipString->SetEntry(tips[static_cast<size_t>(LevelManager::RetryCount) % tips.size()]);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(kFailSound);
  if (hintMy) hintMy->SetActive(true);
  ShowHintCount();
  if (hintPriceText) {
    const auto& profile = PlayerData::Instance();
    if (const ShopData* entry =
            profile.shopDataList ? profile.shopDataList->FindShopData("SHOP604") : nullptr)
      hintPriceText->SetText(std::to_string(static_cast<long long>(std::lround(entry->cost))));
  }
  if (btnRetryHint) btnRetryHint->SetInteractable(!LevelManager::UseHint);
  if (btnAdHint) btnAdHint->SetAllowed(!LevelManager::UseHint);
  // A trail needs two points to make a single segment, so anything shorter offers no replay.
  if (btnWatchAgain) btnWatchAgain->SetInteractable(SkribeUI::lastAcceptedTrail.size() >= 2);
  // Does the same as OnClose but captures nothing, so it does not depend on this popup still
  // existing when the key is pressed.
  MainManager::pressBack = [] {
    AnalyticsEventManager::FlowInGame(EventType::Failure, EventType::HOME);
    StateHelper::GotoHomeStatic();
  };
  payListener_ =
      PayoutService::OnItemPayComplete.Add([this](const std::string& id) { OnItemPay(id); });
  // Rewards reach every listener of this event, so the id decides whether this screen asked for
  // the advertisement.
  adListener_ = ADManager::OnAdRewardEvent.Add([this](const std::string& id) {
    if (id == kAdHintShowId) AdHint(id);
  });
  const auto& tutorial = LevelManager::currentLevelData.tutorial_fail;
  if (tutorial.RuntimeKeyIsValid())
    if (MainManager* main = MainManager::instance.get()) {
      // Set before OpenTutorial, which is not told what to open.
      main->currentTutorial = tutorial;
      main->OpenTutorial();
    }
}

void ResultFailedPopup::OnDisable() {
  PayoutService::OnItemPayComplete.Remove(payListener_);
  ADManager::OnAdRewardEvent.Remove(adListener_);
}

void ResultFailedPopup::OnItemPay(const std::string&) { ShowHintCount(); }

void ResultFailedPopup::OnClose() {
  AnalyticsEventManager::FlowInGame(EventType::Failure, EventType::HOME);
  StateHelper::GotoHomeStatic();
}

void ResultFailedPopup::OnRetry() {
  AnalyticsEventManager::FlowInGame(EventType::Failure, EventType::RETRY);
  StateHelper::RetryStatic();
}

void ResultFailedPopup::OnWatchAgain() {
  StrokePlayback* playback = StrokePlayback::Current();
  // A missing player and a refused playback end in the same warning, and the screen stays as it
  // is.
  if (!playback || !playback->Play(LevelManager::currentLevel, SkribeUI::lastAcceptedTrail, false))
    platform::Debug::LogWarning("watch again: there is no attempt to play");
}

void ResultFailedPopup::OnRetryHintMy() {
  // The retry is reported only when it was accepted; otherwise the player is offered the hint
  // shop.
  if (StateHelper::RetryUseHint()) {
    AnalyticsEventManager::FlowInGame(EventType::Failure, EventType::RETRY_HINT);
    return;
  }
  if (MainManager* main = MainManager::instance.get()) main->OpenInGameHintShop();
}

void ResultFailedPopup::OnRetryHintGold() {
  // On false nothing is reported, so the event counts accepted gold retries and not mere presses.
  if (StateHelper::RetryUseHintGold(false))
    AnalyticsEventManager::FlowInGame(EventType::Failure, EventType::RETRY_HINT_GOLD);
}

void ResultFailedPopup::OnRetryHintGoldSale() {
  if (StateHelper::RetryUseHintGold(true))
    AnalyticsEventManager::FlowInGame(EventType::Failure, EventType::RETRY_HINT_GOLD_SALE);
}

void ResultFailedPopup::AdHint(const std::string&) {
  // Reported under the catalogue id, not under the show id that the listener matched. Both events
  // go out before the retry is requested.
  AnalyticsEventManager::BuyReward(EventType::AD, kAdHintId);
  AnalyticsEventManager::FlowInGame(EventType::Failure, EventType::RETRY_HINT_AD);
  StateHelper::RetryUseHintAD();
}
