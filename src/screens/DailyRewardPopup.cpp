/*
 * Holds the claim buttons and the captured date that the day cells share. Showing it takes the
 * date, hides the claim buttons if that day is done, then follows the advertisement status until
 * it is hidden. Cells reach it through static methods that cope with no popup being there;
 * CheckButton refreshes todayRewardedx2 even then.
 */
#include "screens/DailyRewardPopup.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "profile/PlayerData.h"
#include "services/ADManager.h"

PLATFORM_REGISTER_COMPONENT(DailyRewardPopup);

platform::DateTime DailyRewardPopup::today = platform::Clock::Current().Today();
platform::Ref<DailyRewardPopup> DailyRewardPopup::instance;
bool DailyRewardPopup::todayRewardedx2 = false;

namespace {
void ResetDailyRewardStatics() { DailyRewardPopup::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetDailyRewardStatics);
}  // namespace

void DailyRewardPopup::ResetStatics() {
  today = platform::Clock::Current().Today();
  instance.reset();
  todayRewardedx2 = false;
}

platform::Button* DailyRewardPopup::RewardButton() {
  return instance ? instance->btnGet.get() : nullptr;
}

platform::Button* DailyRewardPopup::Rewardx2Button() {
  return instance ? instance->btnGetx2.get() : nullptr;
}

void DailyRewardPopup::BindReward(std::function<void()> action) {
  DailyRewardPopup* popup = instance.get();
  if (!popup || !popup->btnGet) return;
  // onClick collects listeners, so without the removal one press would also run the actions bound
  // earlier.
  popup->btnGet->onClick.Remove(popup->getBinding_);
  popup->getBinding_ = popup->btnGet->onClick.Add(std::move(action));
}

void DailyRewardPopup::BindRewardx2(std::function<void()> action) {
  DailyRewardPopup* popup = instance.get();
  if (!popup || !popup->btnGetx2) return;
  popup->btnGetx2->onClick.Remove(popup->x2Binding_);
  popup->x2Binding_ = popup->btnGetx2->onClick.Add(std::move(action));
}

// Kept while the popup is hidden, until OnDestroy.
void DailyRewardPopup::Awake() { instance = this; }

void DailyRewardPopup::OnEnable() {
  // The order matters: CheckButton compares with today and sets todayRewardedx2, which CheckAD
  // reads.
  today = platform::Clock::Current().Today();
  CheckButton();
  // Status changes go unheard while the popup is hidden, so the current status is applied at once.
  CheckAD(static_cast<int>(ADManager::Status()));
  adStatusListener_ = ADManager::OnAdStatusRewardEvent.Add(
      [this](ADStatus status) { CheckAD(static_cast<int>(status)); });
}

void DailyRewardPopup::OnDisable() { ADManager::OnAdStatusRewardEvent.Remove(adStatusListener_); }

void DailyRewardPopup::OnDestroy() {
  if (instance == this) instance.reset();
}

void DailyRewardPopup::CheckButton() {
  const auto& profile = PlayerData::Instance();
  todayRewardedx2 = profile.lastDailyRewardx2.Date() == today;
  // With the day still open the buttons are left as they are; switching the plain one back on is
  // up to DailyRewardItem::UpdateItem.
  if (!todayRewardedx2 && profile.lastDailyReward.Date() != today) return;
  DailyRewardPopup* popup = instance.get();
  if (!popup) return;
  if (popup->btnGet) popup->btnGet->gameObject().SetActive(false);
  if (popup->btnGetx2) popup->btnGetx2->gameObject().SetActive(false);
  if (popup->btnClose)
    if (auto* rt = popup->btnClose->gameObject().GetComponent<platform::RectTransform>())
      rt->SetAnchoredPosition({0, -500});
}

void DailyRewardPopup::CheckAD(int status) {
  constexpr int kReady = 1;
  if (btnGetx2) btnGetx2->SetInteractable(status == kReady && !todayRewardedx2);
}
