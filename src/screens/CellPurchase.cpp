/*
 * Turns a tap on a shop entry into a free payout, an advertisement, a gold purchase or a trip to
 * the bundles. Advertisement entries take two steps: Obtain asks for the advertisement, and
 * CountAdvertisement later raises the counter and pays once it reaches the cost. Gold and counters
 * live in PlayerData; goods go out through PayoutService.
 */
#include "screens/CellPurchase.h"

#include <cmath>
#include <cstdint>

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "schema/ShopData.h"
#include "screens/ShopMenu.h"
#include "services/ADManager.h"
#include "services/AnalyticsEventManager.h"

namespace {

// 99.5 rounds to 100. Zero or less gives 0, since a negative number cast to unsigned would become
// a huge price.
uint32_t GoldPrice(float cost) { return cost <= 0 ? 0u : static_cast<uint32_t>(std::lround(cost)); }

}  // namespace

void CellPurchase::Obtain(const ShopData& entry) {
  switch (entry.CostType) {
    case ShopCostType::Free:
      PayoutService::ItemPay(entry.Id, 1);
      break;
    case ShopCostType::AD:
      // The progress moves when the reward arrives (the cell's OnADReward).
      if (ADManager* ads = ADManager::Instance()) ads->ShowRewardedAd(entry.Id);
      break;
    case ShopCostType::Gold:
      BuyWithGold(entry);
      break;
    case ShopCostType::Package:
      // Bundles are on the shop's first tab; from the character screen the shop opens first.
      if (MainManager* main = MainManager::instance.get();
          main && main->currentState() != State::Shop)
        main->ChangeState(State::Shop);
      ShopMenu::SelectTab(0);
      break;
    default:
      break;
  }
}

// The coroutine keeps the guard's address, so the flag must outlive the wait: a static does, a
// local would not.
bool CellPurchase::TakeClickGuard(bool& guard) {
  if (guard) return false;
  guard = true;
  if (MainManager* main = MainManager::instance.get())
    main->StartCoroutine(ReleaseClickGuard(&guard));
  else
    guard = false;  // nothing would release it
  return true;
}

platform::Coroutine CellPurchase::ReleaseClickGuard(bool* guard) {
  co_await platform::Wait::Realtime(0.1);
  *guard = false;
}

void CellPurchase::BuyWithGold(const ShopData& entry) {
  auto& profile = PlayerData::Instance();
  const uint32_t price = GoldPrice(entry.cost);
  // The balance must cover the price here, because the subtraction below has no check of its own.
  if (profile.gold < price) {
    if (MainManager* main = MainManager::instance.get()) main->OpenNotEnoughGold();
    return;
  }
  // The value 1 becomes 2, so the next purchase skips this event.
  if (profile.afterFirstGold == 1) {
    profile.afterFirstGold = 2;
    AnalyticsEventManager::AfterFirstGold(entry.Id);
  }
  AnalyticsEventManager::BuyReward(EventType::Gold, entry.Id);
  profile.gold -= price;
  GoldUpdater::UpdateGold(profile.gold);
  GoldUpdater::OnGoldUse.Invoke(price);
  PayoutService::ItemPay(entry.Id, 1);
}

int CellPurchase::AdProgress(const ShopData& entry) {
  return PlayerData::Instance().SetInventoryItem("AD_" + entry.Id, 0).Count;
}

bool CellPurchase::CountAdvertisement(const ShopData& entry) {
  AnalyticsEventManager::BuyReward(EventType::AD, entry.Id);
  auto& profile = PlayerData::Instance();
  const int count = profile.SetInventoryItem("AD_" + entry.Id, 1).Count;
  // The count already includes this view: at cost 3, the first two views save and return false and
  // the third pays.
  if (entry.cost <= static_cast<float>(count)) {
    PayoutService::ItemPay(entry.Id, 1);  // saves, and the cell hears of it
    return true;
  }
  SaveProfile();
  return false;
}
