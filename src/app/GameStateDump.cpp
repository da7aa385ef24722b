/*
 * Builds a JSON snapshot of the running game by extending the object from StateDump with popups,
 * item counts, the shop tab, level counters and ink. It reads the current singletons and the scene
 * passed in. When a source is absent its key stays, holding null or, for overlays, an empty array.
 */
#include "app/GameStateDump.h"

#include "flow/MainManager.h"
#include "flow/StateDump.h"
#include "platform/core/Scene.h"
#include "play/LevelManager.h"
#include "play/LevelSessionLink.h"
#include "profile/PlayerData.h"
#include "screens/ReadyPopup.h"
#include "screens/ShopMenu.h"

namespace app {

namespace {

nlohmann::json PathOf(const platform::GameObject* object) {
  // An object being destroyed gives null, as a null pointer does.
  return object && !object->IsDestroying() ? nlohmann::json(object->path()) : nullptr;
}

// An item missing from the inventory counts as 0, so null in the dump means there is no profile.
int CountOf(PlayerData& profile, std::string_view id) {
  const InventoryItem* item = profile.GetInventoryItem(id);
  return item ? item->Count : 0;
}

}  // namespace

nlohmann::json GameStateDump::Json(const platform::Scene* scene) {
  nlohmann::json out = StateDump::Json();
  MainManager* main = MainManager::instance.get();

  out["popupPath"] = main ? PathOf(main->currentPopupGo.get()) : nullptr;
  out["overlayPaths"] = nlohmann::json::array();
  if (main) {
    // Handles without an instance are skipped, so a position in the array does not tell which
    // overlay it is; an instance being destroyed still adds a null entry.
    for (const OverlayHandle* handle :
         {&main->NotEnoughPopupHandle, &main->NotHandPopupHandle, &main->InGameHintHandle,
          &main->InGameShopHandle, &main->TutorialHandle})
      if (auto* instance = handle->instance()) out["overlayPaths"].push_back(PathOf(instance));
  }

  if (PlayerData::CheckInstance()) {
    auto& profile = PlayerData::Instance();
    out["hints"] = CountOf(profile, "Hint");
    out["tickets"] = {{"Ticket01", CountOf(profile, "Ticket01")},
                      {"Ticket02", CountOf(profile, "Ticket02")}};
  } else {
    out["hints"] = nullptr;
    out["tickets"] = nullptr;
  }

  // The shop's selected tab (0 bundles, 1 gold, 2 backgrounds) while the shop screen is shown.
  const ShopMenu* shop = ShopMenu::instance.get();
  // A shop that exists but is hidden also gives null.
  out["shopTab"] = shop && shop->gameObject().activeInHierarchy()
                       ? nlohmann::json(shop->selectedTab())
                       : nlohmann::json(nullptr);

  const LevelSessionLink& session = LevelSessionLink::Current();
  out["level"] = {{"targetsLeft", LevelManager::CheckLeftItem()},
                  {"stars", LevelManager::StarCount()},
                  {"isGameOver", session.isGameOver()},
                  {"RetryCount", session.RetryCount()},
                  {"UseHint", session.UseHint()}};

  // Ink is null both without a scene and when the scene has no ReadyPopup.
  const ReadyPopup* ready = scene ? scene->FindObjectOfType<ReadyPopup>() : nullptr;
  out["ink"] = ready ? nlohmann::json{{"TotalInk", ready->TotalInk}, {"InkSize", ready->InkSize}}
                     : nlohmann::json(nullptr);
  return out;
}

}  // namespace app
