/*
 * Runs one day of the reward calendar: shows whether it is claimed, due or still to come, and pays
 * it. The profile holds the state, as a last claim date and the position of the next day to claim.
 * UpdateItem derives the look from both and, in the current cell, binds the popup's shared
 * buttons. Plain claims go through GetReward, doubled ones through OnADReward once the
 * advertisement is watched. GetReward must move the profile on before it calls CheckButton and
 * UpdateItem, which read it back.
 */
#include "screens/DailyRewardItem.h"

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "screens/DailyRewardPopup.h"
#include "screens/Extensions.h"
#include "screens/RewardFly.h"
#include "services/ADManager.h"
#include "services/AnalyticsEventManager.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(DailyRewardItem);

namespace {

constexpr int kCalendarDays = 7;
constexpr int kRewardSound = 3;

void ClosePopup() {
  if (MainManager::instance) MainManager::instance->ClosePopup();
}

// The calendar position as stored; a value beyond the calendar (a damaged or foreign save)
// starts the calendar again.
int CalendarPosition() {
  const int c = PlayerData::Instance().lastDailyRewardCount;
  return c >= 0 && c < kCalendarDays ? c : 0;
}

}  // namespace

std::vector<std::string> DailyRewardItem::GetShopRewardCount(const ShopData* shopData) {
  std::vector<std::string> out;
  if (!shopData) return out;
  // Keys and values are paired by position; a surplus on either side is ignored.
  const size_t n = std::min(shopData->item_key.size(), shopData->item_value.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string& key = shopData->item_key[i];
    // Other keys are dropped and the rest close up: keys Gold, X, Hint with values 100, 5, 2 give
    // 100 and 2, so the second label shows the hints.
    if (key == "Gold" || key == "M_win" || key == "M_idle" || key == "Skin" || key == "Hint")
      out.push_back(shopData->item_value[i]);
  }
  return out;
}

void DailyRewardItem::Start() {
  const auto& list = PlayerData::Instance().shopDataList;
  shopData = list ? list->FindShopData(shopID) : nullptr;
  const auto counts = GetShopRewardCount(shopData);
  for (size_t j = 0; j < rewards.size(); ++j)
    if (rewards[j] && j < counts.size()) rewards[j]->SetText("x " + counts[j]);
  if (txtDay)
    txtDay->SetText(
        platform::Localization::GetString("COMMON_23", {Extensions::DigitText(day + 1)}));
  if (btnGet) btnGet->onClick.Add([this] { GetReward(1); });
  UpdateItem();
}

void DailyRewardItem::OnEnable() {
  adRewardListener_ =
      ADManager::OnAdRewardEvent.Add([this](const std::string& id) { OnADReward(id); });
}

void DailyRewardItem::OnDisable() { ADManager::OnAdRewardEvent.Remove(adRewardListener_); }

void DailyRewardItem::UpdateItem() {
  const auto& profile = PlayerData::Instance();
  const int c = CalendarPosition();
  const bool claimedToday = profile.lastDailyReward.Date() == DailyRewardPopup::today;
  if (btnGet) btnGet->SetInteractable(false);
  // The cell claimed today (when claimed) or the one to claim.
  const int b = !claimedToday ? c : (c == 0 ? kCalendarDays - 1 : c - 1);
  auto trigger = [this](const char* name) {
    if (anim) anim->SetTrigger(name);
  };
  if (day < b) {
    trigger("rewarded");
    return;
  }
  if (day == b) {
    platform::Button* get = DailyRewardPopup::RewardButton();
    if (claimedToday) {
      trigger("rewarded");
      if (get) get->gameObject().SetActive(false);
      MainManager::pressBack = ClosePopup;
    } else {
      if (btnGet) btnGet->SetInteractable(true);
      trigger("today");
      if (get) get->gameObject().SetActive(true);
      // The binding sits on the popup's button and can outlive this cell, hence the reference
      // tested when it runs.
      DailyRewardPopup::BindReward([self = platform::Ref<DailyRewardItem>(this)] {
        if (platform::Button* button = DailyRewardPopup::RewardButton())
          button->gameObject().SetActive(false);
        if (self) self->GetReward(1);
      });
      // Back claims the reward first; the UpdateItem inside GetReward then makes the next press
      // close the popup.
      MainManager::pressBack = [self = platform::Ref<DailyRewardItem>(this)] {
        if (self) self->GetReward(1);
      };
    }
    // The doubled claim shows an advertisement for this day's entry; the claim follows in
    // OnADReward. The button is enabled only while one is ready (DailyRewardPopup::CheckAD).
    DailyRewardPopup::BindRewardx2([id = shopID] {
      if (ADManager* ads = ADManager::Instance()) ads->ShowRewardedAd(id);
    });
    return;
  }
  trigger(day == b + 1 ? "tomorrow" : "normal");
}

void DailyRewardItem::GetReward(int multiply) {
  auto& profile = PlayerData::Instance();
  // The next position: 2 becomes 3, while 6 becomes 7 and wraps to 0.
  int count = CalendarPosition() + 1;
  profile.lastDailyReward = DailyRewardPopup::today;
  if (count >= kCalendarDays) count = 0;
  profile.lastDailyRewardCount = static_cast<uint8_t>(count);
  DailyRewardPopup::CheckButton();
  UpdateItem();
  AnalyticsEventManager::BuyReward(EventType::Daily, shopID);
  ItemPay(multiply);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(kRewardSound);
  if (MainManager* main = MainManager::instance.get())
    if (main->dailyMark) main->dailyMark->SetActive(false);
}

void DailyRewardItem::ItemPay(int multiply) {
  PayoutService::ItemPay(shopID, multiply);
  // Without a catalogue entry the payout is still requested by id, only nothing flies.
  if (shopData) RewardFly::Emit(*shopData, multiply, transform().position());
}

void DailyRewardItem::OnADReward(const std::string& id) {
  if (id != shopID) return;
  if (platform::Button* x2 = DailyRewardPopup::Rewardx2Button()) x2->SetInteractable(false);
  auto& profile = PlayerData::Instance();
  // Stamped before GetReward, whose CheckButton reads it.
  profile.lastDailyRewardx2 = platform::Clock::Current().Now();
  // After a plain claim, one more payout makes two in all and the calendar stays put; otherwise a
  // single claim pays double and moves it on.
  if (profile.lastDailyReward.Date() == DailyRewardPopup::today)
    ItemPay(1);
  else
    GetReward(2);
  DailyRewardPopup::CheckButton();
}
