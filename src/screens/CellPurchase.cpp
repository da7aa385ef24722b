#include "screens/CellPurchase.h"

#include <cmath>
#include <cstdint>

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "schema/ShopData.h"
#include "services/AnalyticsEventManager.h"

namespace {

uint32_t GoldPrice(float cost) { return cost <= 0 ? 0u : static_cast<uint32_t>(std::lround(cost)); }

}  // namespace

void CellPurchase::BuyWithGold(const ShopData& entry) {
  auto& profile = PlayerData::Instance();
  const uint32_t price = GoldPrice(entry.cost);
  if (profile.gold < price) {
    if (MainManager* main = MainManager::instance.get()) main->OpenNotEnoughGold();
    return;
  }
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
  if (entry.cost <= static_cast<float>(count)) {
    PayoutService::ItemPay(entry.Id, 1);  // saves, and the cell hears of it
    return true;
  }
  SaveProfile();
  return false;
}
