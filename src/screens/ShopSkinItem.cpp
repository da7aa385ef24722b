/*
 * Keeps one skin cell in step with the profile and turns its taps into a purchase or a change of
 * skin. ConfigureCell alone derives ownership, badges, background and preview animation; the
 * payment, advertisement and tap handlers call it again with (nullptr, -1) to redraw the entry the
 * cell already holds. A tap on a skin not owned only starts CellPurchase::Obtain, and the new look
 * follows when a payment event with this entry's id reaches ItemUpdate. The click guard and the
 * worn grid position are static, so all skin cells share them.
 */
#include "screens/ShopSkinItem.h"

#include <cmath>

#include "economy/PayoutService.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "schema/ShopData.h"
#include "screens/CellPurchase.h"
#include "services/ADManager.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ShopSkinItem);

int ShopSkinItem::usedIdx = 0;
bool ShopSkinItem::isClicked = false;

namespace {

constexpr int kItemSound = 2;

void ResetShopSkinItemStatics() { ShopSkinItem::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetShopSkinItemStatics);

void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Rounds to the nearest whole number, halves away from zero, so a cost of 4.5 reads "5".
std::string Amount(float value) { return std::to_string(static_cast<long>(std::lround(value))); }

}  // namespace

void ShopSkinItem::ResetStatics() {
  usedIdx = 0;
  isClicked = false;
}

void ShopSkinItem::Awake() {
  if (btn) btn->onClick.Add([this] { OnClick(); });
}

void ShopSkinItem::OnEnable() {
  // The ids returned here are what OnDisable needs to take these lambdas off again; they capture
  // `this` and must not stay on the static events.
  payListener_ =
      PayoutService::OnItemPayComplete.Add([this](const std::string& id) { ItemUpdate(id); });
  adStatusListener_ = ADManager::OnAdStatusRewardEvent.Add([this](ADStatus) { CheckAD(); });
  adRewardListener_ =
      ADManager::OnAdRewardEvent.Add([this](const std::string& id) { OnADReward(id); });
  // Status changes sent while the cell was disabled were not heard, so the present status is read
  // once here.
  CheckAD();
}

void ShopSkinItem::OnDisable() {
  PayoutService::OnItemPayComplete.Remove(payListener_);
  ADManager::OnAdStatusRewardEvent.Remove(adStatusListener_);
  ADManager::OnAdRewardEvent.Remove(adRewardListener_);
}

void ShopSkinItem::CheckAD() {
  // Only a skin still to be earned with advertisements waits for one; owned skins are chosen.
  if (!btn) return;
  const bool waitsForAd = currentData && !isOwned && currentData->CostType == ShopCostType::AD;
  // An unowned AD skin is tappable only at READY; a gold, package or owned skin stays tappable
  // whatever the status.
  btn->SetInteractable(!waitsForAd || ADManager::Status() == ADStatus::READY);
}

void ShopSkinItem::ConfigureCell(const ShopData* shopData, int listId) {
  if (shopData) currentData = shopData;
  if (listId >= 0) currentId = listId;
  isOwned = false;
  if (!currentData) return;
  auto& profile = PlayerData::Instance();
  // colorType is filled from reflected data and may hold fewer than three colours; a missing index
  // leaves the background as it is.
  auto background = [this](size_t i) {
    if (bgImage && i < colorType.size()) bgImage->color = colorType[i];
  };
  // An index into the player's inventory, not into the grid; negative means not owned.
  // SelectedSkin is compared with it, so it uses the same numbering.
  const int position = profile.GetInventoryItemIdx(currentData->Id);
  if (position >= 0) {
    isOwned = true;
    isUsed = profile.SelectedSkin == position;
    Show(goCostGold, false);
    Show(goPackage, false);
    Show(goCostAD, false);
    Show(goSelect, !isUsed);
    Show(goUsed, isUsed);
    background(isUsed ? 0 : 1);
    if (isUsed) usedIdx = currentId;
  } else {
    isUsed = false;
    // A cell can be configured again for another entry, so each of these cases sets all five
    // badges, the hidden ones included.
    switch (currentData->CostType) {
      case ShopCostType::Package:
        background(2);
        Show(goPackage, true);
        Show(goCostGold, false);
        Show(goCostAD, false);
        Show(goSelect, false);
        Show(goUsed, false);
        break;
      case ShopCostType::Gold:
        background(2);
        Show(goCostGold, true);
        if (cost_gold) cost_gold->SetText(Amount(currentData->cost));
        Show(goPackage, false);
        Show(goCostAD, false);
        Show(goSelect, false);
        Show(goUsed, false);
        break;
      case ShopCostType::AD:
        // The advertisement progress, as the motion cells show it.
        background(2);
        Show(goCostAD, true);
        if (cost_ad)
          cost_ad->SetText("(" + std::to_string(CellPurchase::AdProgress(*currentData)) + "/" +
                           Amount(currentData->cost) + ")");
        Show(goCostGold, false);
        Show(goPackage, false);
        Show(goSelect, false);
        Show(goUsed, false);
        break;
      default:
        break;
    }
  }

  // Needs currentData and isOwned settled above, and runs before the preview exits below so that a
  // cell without a preview still gets its button state.
  CheckAD();
  if (!preview) return;
  const std::string skin =
      currentData->item_value.empty() ? std::string() : currentData->item_value.front();
  // When the skin is missing the cell keeps its price and badges, and the preview's animation is
  // left untouched.
  if (!preview->SetSkin(skin)) {
    platform::Debug::LogWarning("skin cell " + currentData->Id + ": the character has no skin '" +
                                skin + "'");
    return;
  }
  // Changing the skin alone can leave attachments of the previous skin in the slots; the setup
  // pose takes them from the new one.
  preview->SetSlotsToSetupPose();
  preview->SetAnimation(0,
                        isUsed    ? "basic/run_01"
                        : isOwned ? "basic/walk_01"
                                  : "basic/idle_01",
                        true);
  preview->RefreshPose();
}

void ShopSkinItem::ItemUpdate(const std::string& id) {
  // The event goes to every enabled cell, so each one picks out its own id.
  if (!currentData || id != currentData->Id) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(kItemSound);
  ConfigureCell(nullptr, -1);
}

void ShopSkinItem::OnADReward(const std::string& id) {
  if (!currentData || id != currentData->Id) return;
  if (!CellPurchase::CountAdvertisement(*currentData)) ConfigureCell(nullptr, -1);
}

void ShopSkinItem::OnClick() {
  // The entry is tested first, so a tap on an unconfigured cell never takes the shared guard.
  if (!currentData || !CellPurchase::TakeClickGuard(isClicked)) return;
  if (!isOwned) {
    CellPurchase::Obtain(*currentData);
    return;
  }
  // Put the owned skin on: the selection change re-dresses the character and moves the grid's
  // "in use" mark; tapping the skin already worn only saves.
  auto& profile = PlayerData::Instance();
  // Written before the selection changes, so code that runs during that call already reads the new
  // grid position.
  usedIdx = currentId;
  // Grid and inventory numbering differ: a skin at grid position 4 that is second in the inventory
  // sets usedIdx to 4 but passes 1 here.
  profile.SetSelectedSkil(profile.GetInventoryItemIdx(currentData->Id));
  // Comes after the selection, because isUsed is worked out again from SelectedSkin.
  ConfigureCell(nullptr, -1);
  SaveProfile();
}
