/*
 * Gathers a snapshot of the game flow from MainManager, the pending notice request, the clock and
 * the player profile. It only reads them, and it works before the main controller or the profile
 * exists by writing null or empty values in their place.
 */
#include "flow/StateDump.h"

#include <string>

#include "flow/MainManager.h"
#include "flow/NoticeRequest.h"
#include "platform/core/Time.h"
#include "profile/PlayerData.h"

nlohmann::json StateDump::Json() {
  nlohmann::json out;
  MainManager* main = MainManager::instance.get();
  out["state"] = main ? nlohmann::json(std::string(StateName(main->currentState()))) : nullptr;
  // The popup index counts only while the slot's asset key is valid; otherwise "None" is written.
  const bool popupShown = main && main->currentPopup.RuntimeKeyIsValid();
  out["popup"] = std::string(PopupName(popupShown ? main->currentPopupIdx : Popup::None));
  // The kind of the notice on screen, or null.
  const auto& kinds = platform::EnumNames<DescriptionPopupType>::names;
  const auto kind = static_cast<size_t>(NoticeRequest::popupType);
  // The request's kind is static and can outlast its popup, so it is reported only while the
  // Description popup is in the slot.
  const bool notice = popupShown && main->currentPopupIdx == Popup::Description;
  out["notice"] = notice && kind < kinds.size() ? nlohmann::json(std::string(kinds[kind]))
                                                : nlohmann::json(nullptr);
  // Created up front so that both keys hold an empty array, not null, when there is no main
  // controller.
  out["queued"] = nlohmann::json::array();
  out["overlays"] = nlohmann::json::array();
  if (main) {
    // Top of the queue (the next one shown) first.
    for (auto it = main->popupStack.rbegin(); it != main->popupStack.rend(); ++it)
      out["queued"].push_back(std::string(PopupName(*it)));
    // Handles that are still loading are listed too, because IsValid() is true from the start of a
    // load.
    const std::pair<const char*, const OverlayHandle*> overlays[] = {
        {"NotEnoughGold", &main->NotEnoughPopupHandle},
        {"NotHand", &main->NotHandPopupHandle},
        {"InGameHint", &main->InGameHintHandle},
        {"InGameShop", &main->InGameShopHandle},
        {"Tutorial", &main->TutorialHandle}};
    for (auto& [name, handle] : overlays)
      if (handle->IsValid()) out["overlays"].push_back(name);
  }
  out["currentLevel"] = main ? nlohmann::json(main->currentLevel) : nullptr;
  out["timeScale"] = static_cast<double>(platform::Time::timeScale());
  // The profile instance is touched only after this check has found one.
  const bool profile = PlayerData::CheckInstance();
  out["gold"] = profile ? nlohmann::json(PlayerData::Instance().gold) : nullptr;
  out["lastOpenStage"] = profile ? nlohmann::json(PlayerData::Instance().LastOpenStage) : nullptr;
  return out;
}
