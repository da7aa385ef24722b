/*
 * Drives one shop entry's button from click to payout. A click is routed by cost type: free and
 * gold entries pay at once, while advertisement entries pay when the reward event brings back the
 * cell's own id. PayoutService then announces the paid id, and the cell holding that entry
 * restarts its countdown if it has one, sends out particles and plays a sound. Cooldown stamps
 * live in PlayerData and are written before ItemPay, so that a countdown restarted by the payout
 * reads the new stamp.
 */
#include "screens/ShopItemCell.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "economy/DisplayGold.h"
#include "economy/ParticleFly.h"
#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "screens/ShopMenu.h"
#include "services/ADManager.h"
#include "services/AnalyticsEventManager.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ShopItemCell);

bool ShopItemCell::isClicked = false;

namespace {

void ResetShopItemCellStatics() { ShopItemCell::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetShopItemCellStatics);

bool IsPeriodic(ShopCostType type) {
  return type == ShopCostType::FreeDay || type == ShopCostType::GoldDay ||
         type == ShopCostType::ADDay;
}

// Never throws: text that does not start with a number, or a number too large for the type, leaves
// the result at 0, and characters after the digits are ignored.
long long ParseAmount(const std::string& text) {
  long long value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void ShopItemCell::ResetStatics() { isClicked = false; }

// Each id with a cooldown has its own stamp in the profile. A periodic entry without a line here
// gets the minimum date, so its countdown ends on the first check and the entry is never locked.
platform::DateTime ShopItemCell::AvailableAt(const std::string& id) {
  const PlayerData& profile = PlayerData::Instance();
  if (id == "SHOP200") return profile.lastShop200.AddDays(1);
  if (id == "SHOP602") return profile.lastDailyHint.AddSeconds(3600);
  if (id == "SHOP603") return profile.lastDailyHintSale.AddSeconds(3600);
  return platform::DateTime{};
}

std::string ShopItemCell::FormatRemaining(double seconds) {
  // Whole seconds, the fraction dropped. Days are not shown, so a wait of a day or more (a
  // cooldown just started, or a clock set back) shows the most the hours can: 23:59:59.
  const long long total = std::min(static_cast<long long>(std::floor(seconds)), 24LL * 3600 - 1);
  // For example 3725.9 is floored to 3725, which gives h = 1, m = 62 % 60 = 2 and s = 5, shown as
  // 01:02:05.
  const long long h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
  return text;
}

// 900 gold gives 900 / 30 = 30 coins, 100 gold gives 3 and is raised to 10, and 3000 gold gives
// 100 and is cut to 50. Clamping before the cast keeps a huge amount from overflowing the int. An
// amount parsed as 0 still yields the lower bound.
int ShopItemCell::ParticleCount(const std::string& key, long long amount) {
  if (key == "Gold") return static_cast<int>(std::clamp(amount / 30, 10LL, 50LL));
  if (key == "Ticket01" || key == "Ticket02" || key == "Hint")
    return static_cast<int>(std::clamp(amount, 1LL, 10LL));
  return 0;
}

bool ShopItemCell::AdReady() const { return ADManager::Status() == ADStatus::READY; }

void ShopItemCell::SetInteractable(bool value) {
  if (btn) btn->SetInteractable(value);
}

void ShopItemCell::Awake() {
  const PlayerData& profile = PlayerData::Instance();
  // The catalogue is searched once, here. With no catalogue or an unknown id the pointer stays
  // null, and configuring, status changes and payout events then leave the cell as it is.
  currentData = profile.shopDataList ? profile.shopDataList->FindShopData(shopID) : nullptr;
  if (btn) clickListener_ = btn->onClick.Add([this] { OnClick(); });
}

void ShopItemCell::OnEnable() {
  payListener_ = PayoutService::OnItemPayComplete.Add(
      [this](const std::string& id) { OnItemPayComplete(id); });
  // The advertisement cells follow the status while shown; every cell hears every reward and
  // acts on its own entry's only.
  adStatusListener_ = ADManager::OnAdStatusRewardEvent.Add(
      [this](ADStatus status) { CheckAD(status == ADStatus::READY); });
  adRewardListener_ =
      ADManager::OnAdRewardEvent.Add([this](const std::string& id) { OnADReward(id); });
  // Until Start has made the first configuration this is skipped. On later showings it catches up
  // with a status that changed while the listeners were removed.
  if (isStart) CheckAD(AdReady());
  // Set by a periodic entry's last configuration, so its countdown begins afresh from the stored
  // stamp on each showing.
  if (needEnableUpdate) ConfigureCell(currentData);
}

void ShopItemCell::Start() {
  ConfigureCell(currentData);
  isStart = true;
}

void ShopItemCell::OnDisable() {
  PayoutService::OnItemPayComplete.Remove(payListener_);
  ADManager::OnAdStatusRewardEvent.Remove(adStatusListener_);
  ADManager::OnAdRewardEvent.Remove(adRewardListener_);
}

void ShopItemCell::OnDestroy() {
  if (btn) btn->onClick.Remove(clickListener_);
}

// A plain advertisement entry depends on readiness alone. A periodic one also depends on its
// remaining time, so it goes through the countdown, which weighs both.
void ShopItemCell::CheckAD(bool adReady) {
  if (!currentData) return;
  if (currentData->CostType == ShopCostType::AD) SetInteractable(adReady);
  if (currentData->CostType == ShopCostType::ADDay) ConfigureCell(currentData);
}

void ShopItemCell::ConfigureCell(const ShopData* shopData) {
  needEnableUpdate = false;
  if (!shopData) return;
  if (IsPeriodic(shopData->CostType)) {
    // The previous countdown is stopped first, so that two loops never write to the same button
    // and label.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
    needEnableUpdate = true;
  } else {
    SetInteractable(shopData->CostType != ShopCostType::AD || AdReady());
  }
  if (reward && !shopData->item_value.empty()) reward->SetText("x " + shopData->item_value[0]);
  if (bonus) bonus->SetText("+" + shopData->bonusText);
  if (cost &&
      (shopData->CostType == ShopCostType::Gold || shopData->CostType == ShopCostType::GoldDay))
    cost->SetText(std::to_string(static_cast<long long>(shopData->cost)));
}

platform::Coroutine ShopItemCell::Countdown() {
  // Read once per countdown: a stamp written later has no effect until ConfigureCell starts a new
  // one.
  const platform::DateTime target = AvailableAt(shopID);
  for (;;) {
    // With SHOP602 stamped at 10:00:00 the target is 11:00:00, so at 10:59:30 there are 30 seconds
    // left and the label reads 00:00:30.
    const double remaining = target.SecondsSince(platform::Clock::Current().Now());
    if (remaining <= 0) {
      // In both branches the trigger name is set before the button is switched, so the switch
      // already finds the look meant for it.
      if (btn) btn->disabledTrigger = "Disabled";
      // The wait being over is not enough for a periodic advertisement entry: it stays disabled
      // until an advertisement is ready, and CheckAD runs this check again when the status
      // changes.
      SetInteractable(!(currentData && currentData->CostType == ShopCostType::ADDay && !AdReady()));
      if (goFreeDay) goFreeDay->SetActive(false);
      co_return;
    }
    if (goFreeDay) goFreeDay->SetActive(true);
    if (textFreeDay) textFreeDay->SetText(FormatRemaining(remaining));
    // The locked button keeps its normal look: the countdown says why it cannot be taken.
    if (btn) btn->disabledTrigger = "Normal";
    SetInteractable(false);
    co_await platform::Wait::Seconds(kCountdownStepSeconds);
  }
}

// Waits in real time, so a paused or slowed game clock cannot hold the guard. Being static, it
// uses no cell and can outlive the one that was clicked.
platform::Coroutine ShopItemCell::ReleaseClickGuard() {
  co_await platform::Wait::Realtime(kClickGuardSeconds);
  isClicked = false;
}

void ShopItemCell::OnClick() {
  if (isClicked) return;
  // The flag is shared by all cells, so its release is scheduled before any of the returns below;
  // a path that left without it would block every shop cell.
  isClicked = true;
  // The controller outlives any cell (a purchase may close the overlay holding this one), so it
  // runs the wait that releases the guard; without it the cell does.
  if (MainManager* main = MainManager::instance.get())
    main->StartCoroutine(ReleaseClickGuard());
  else
    StartCoroutine(ReleaseClickGuard());
  if (!currentData) return;

  PlayerData& profile = PlayerData::Instance();
  switch (currentData->CostType) {
    case ShopCostType::Free:
      PayoutService::ItemPay(shopID, 1);
      break;
    case ShopCostType::AD:
    case ShopCostType::ADDay:
      // Paid only when the advertisement's reward arrives (OnADReward).
      if (ADManager* ads = ADManager::Instance()) ads->ShowRewardedAd(shopID);
      break;
    case ShopCostType::Gold:
    case ShopCostType::GoldDay:
      PayWithGold();
      break;
    case ShopCostType::Package:
      // Such an entry is not paid from this cell; the click only leads to the bundles tab.
      ShopMenu::SelectTab(0);
      break;
    case ShopCostType::FreeDay:
      if (shopID == "SHOP200") {
        // The stamp comes before the icon refresh and the payout, so both work with the cooldown
        // already started.
        profile.lastShop200 = platform::Clock::Current().Now();
        if (MainManager* main = MainManager::instance.get()) main->UpdateIconGroup();
      }
      PayoutService::ItemPay(shopID, 1);
      break;
    case ShopCostType::Default:
    case ShopCostType::Reward:
      break;
  }
}

void ShopItemCell::PayWithGold() {
  PlayerData& profile = PlayerData::Instance();
  const float rounded = std::round(currentData->cost);
  // Converting a negative float to an unsigned type is undefined, so a cost that rounds to zero or
  // less becomes 0 first. A cost of 99.6 is charged as 100.
  const uint32_t price = rounded <= 0 ? 0u : static_cast<uint32_t>(rounded);
  // Refusing here, before anything is written, keeps the subtraction below from going under zero
  // and leaves the cooldown and the analytics untouched.
  if (profile.gold < price) {
    if (MainManager* main = MainManager::instance.get()) main->OpenNotEnoughGold();
    return;
  }
  if (shopID == "SHOP603") profile.lastDailyHintSale = platform::Clock::Current().Now();
  // Moving the value from 1 to 2 makes this event fire for one purchase and not again for the
  // next.
  if (profile.afterFirstGold == 1) {
    profile.afterFirstGold = 2;
    AnalyticsEventManager::AfterFirstGold(shopID);
  }
  AnalyticsEventManager::BuyReward(EventType::Gold, shopID);
  profile.gold -= price;
  GoldUpdater::UpdateGold(profile.gold);
  GoldUpdater::OnGoldUse.Invoke(price);
  PayoutService::ItemPay(shopID, 1);
}

void ShopItemCell::OnADReward(const std::string& id) {
  // Every enabled cell hears every reward, so without this test one advertisement would pay out
  // all of them.
  if (id != shopID) return;
  if (shopID == "SHOP602") PlayerData::Instance().lastDailyHint = platform::Clock::Current().Now();
  AnalyticsEventManager::BuyReward(EventType::AD, id);
  PayoutService::ItemPay(shopID, 1);
}

void ShopItemCell::OnItemPayComplete(const std::string& id) {
  if (!currentData || id != currentData->Id) return;
  // These are the ids AvailableAt knows. Their stamp has just changed, so the cell is configured
  // again to lock the button and start counting.
  if (id == "SHOP200" || id == "SHOP602" || id == "SHOP603") ConfigureCell(currentData);
  FlyReward();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(kPaySound);
}

void ShopItemCell::FlyReward() {
  // Every reward is counted at the shown gold display; the last one found is drawn on top (an
  // overlay's own display above the screen under it).
  const platform::Scene* scene = gameObject().scene();
  const auto displays =
      scene ? scene->FindObjectsOfType<DisplayGold>() : std::vector<DisplayGold*>{};
  // Without a gold display there is no target to fly to; only the effect is dropped, as the payout
  // is already done.
  if (displays.empty()) return;
  const DisplayGold* display = displays.back();
  const platform::Vector3 from = transform().position();
  // Keys and values are paired by index, and the shorter list sets the end.
  for (size_t i = 0; i < currentData->item_key.size() && i < currentData->item_value.size(); ++i) {
    const std::string& key = currentData->item_key[i];
    const int count = ParticleCount(key, ParseAmount(currentData->item_value[i]));
    if (count <= 0) continue;
    // Keys without an effect had a count of 0 and were skipped above, so the last case can only be
    // Hint.
    const ParticleOrder order = key == "Gold"       ? ParticleOrder::GOLD
                                : key == "Ticket01" ? ParticleOrder::TICKET_15
                                : key == "Ticket02" ? ParticleOrder::TICKET_20
                                                    : ParticleOrder::HINT;
    ParticleFly::EmitAsync(order, count, from, display->transform());
  }
}
