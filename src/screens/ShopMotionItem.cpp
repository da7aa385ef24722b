/*
 * Shows one motion entry as a cell with a preview animation, a state badge and a button.
 * ConfigureCell works out the whole look from the inventory, the cost type and the advertisement
 * progress, so events simply call it again. Clicks go to CellPurchase, and the outcome returns as
 * payout or advertisement events, which the cell filters by its entry's id.
 */
#include "screens/ShopMotionItem.h"

#include <cmath>

#include "economy/PayoutService.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "schema/ShopData.h"
#include "screens/CellPurchase.h"
#include "services/ADManager.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ShopMotionItem);

bool ShopMotionItem::isClicked = false;

namespace {

constexpr int kItemSound = 2;

void ResetShopMotionItemStatics() { ShopMotionItem::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetShopMotionItemStatics);

void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Rounded to the nearest whole number, halves away from zero: 2.5 becomes "3".
std::string Amount(float value) { return std::to_string(static_cast<long>(std::lround(value))); }

bool AdReady() { return ADManager::Status() == ADStatus::READY; }

}  // namespace

void ShopMotionItem::Awake() {
  if (btn) btn->onClick.Add([this] { OnClick(); });
}

void ShopMotionItem::OnEnable() {
  payListener_ =
      PayoutService::OnItemPayComplete.Add([this](const std::string& id) { ItemUpdate(id); });
  adStatusListener_ = ADManager::OnAdStatusRewardEvent.Add(
      [this](ADStatus status) { CheckAD(status == ADStatus::READY); });
  adRewardListener_ =
      ADManager::OnAdRewardEvent.Add([this](const std::string& id) { OnADReward(id); });
  // Catches up with a status that changed while the cell was hidden. A cell enabled before its
  // first configuration has no entry yet, and the call does nothing.
  CheckAD(AdReady());
}

void ShopMotionItem::OnDisable() {
  PayoutService::OnItemPayComplete.Remove(payListener_);
  ADManager::OnAdStatusRewardEvent.Remove(adStatusListener_);
  ADManager::OnAdRewardEvent.Remove(adRewardListener_);
}

void ShopMotionItem::ConfigureCell(const ShopData* shopData) {
  // Null means a refresh of the entry already held, which is how the event handlers and the shop
  // screen call it.
  if (shopData) currentData = shopData;
  isOwned = false;
  if (!currentData) return;
  if (preview && !currentData->item_value.empty())
    preview->SetAnimation(0, "basic/" + currentData->item_value.front(), true);
  auto interactable = [this](bool on) {
    if (btn) btn->SetInteractable(on);
    if (canvasGroup) canvasGroup->alpha = on ? 1.0f : 0.25f;
  };
  // Shows one of the four state badges (none for a null pointer).
  auto only = [this](const platform::Ref<platform::GameObject>* shown) {
    // Badges are compared by the address of the member, so at most one matches and the rest are
    // hidden.
    for (auto* badge : {&goCostGold, &goCostAD, &goCostPackage, &goReceived})
      Show(*badge, badge == shown);
  };
  // Ownership is tested before the cost type, so an owned motion never shows a price. Its button
  // is disabled but stays fully opaque, unlike the dimmed look of an entry that is merely
  // unavailable.
  if (PlayerData::Instance().GetInventoryItem(currentData->Id)) {
    isOwned = true;
    only(&goReceived);
    if (btn) btn->SetInteractable(false);
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    return;
  }
  const bool ready = currentData->Category == ShopCategory::Ready;
  Show(typeReady, ready);
  Show(typeWin, currentData->Category == ShopCategory::Win);
  interactable(true);
  switch (currentData->CostType) {
    case ShopCostType::Package:
      only(&goCostPackage);
      break;
    case ShopCostType::Gold:
      only(&goCostGold);
      if (cost_gold) cost_gold->SetText(Amount(currentData->cost));
      break;
    case ShopCostType::AD: {
      interactable(AdReady());
      // With a cost of 3 and one advertisement counted the label reads "(1/3)". At 3 the
      // comparison fails and the received badge is shown, even if the inventory does not hold the
      // motion yet.
      const int c = CellPurchase::AdProgress(*currentData);
      if (static_cast<float>(c) < currentData->cost) {
        only(&goCostAD);
        if (cost_ad)
          cost_ad->SetText("(" + std::to_string(c) + "/" + Amount(currentData->cost) + ")");
      } else {
        only(&goReceived);
      }
      break;
    }
    default:
      // A free motion has no price to show; no badge of the template may claim it is owned.
      only(nullptr);
      break;
  }
}

void ShopMotionItem::CheckAD(bool ready) {
  // An owned cell must keep its disabled button, so a status change may not switch it on again.
  if (!currentData || isOwned) return;
  if (currentData->CostType != ShopCostType::AD && currentData->CostType != ShopCostType::ADDay)
    return;
  if (btn) btn->SetInteractable(ready);
  if (canvasGroup) canvasGroup->alpha = ready ? 1.0f : 0.25f;
}

void ShopMotionItem::ItemUpdate(const std::string& id) {
  if (!currentData || id != currentData->Id) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(kItemSound);
  ConfigureCell(nullptr);
}

void ShopMotionItem::OnADReward(const std::string& id) {
  if (!currentData || id != currentData->Id) return;
  // On false the cell is redrawn here, so its label follows the progress. Otherwise it is redrawn
  // by ItemUpdate when a payout of this id is announced.
  if (!CellPurchase::CountAdvertisement(*currentData)) ConfigureCell(nullptr);
}

void ShopMotionItem::OnClick() {
  // The entry is tested first, so a cell without one does not take the guard shared by all motion
  // cells.
  if (!currentData || !CellPurchase::TakeClickGuard(isClicked)) return;
  CellPurchase::Obtain(*currentData);
}
