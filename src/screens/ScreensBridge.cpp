/*
 * Fills the static hooks through which flow and level play reach the screens, the controller and
 * localisation. The bridge is built by the engine system registry, and its constructor does all
 * the wiring. The controller hooks look up MainManager::instance on every call, so they follow
 * whichever controller exists then and fall back to 0, null or no action when there is none.
 */
#include "screens/ScreensBridge.h"

#include "flow/FlowHooks.h"
#include "flow/MainManager.h"
#include "platform/l10n/Localization.h"
#include "play/LevelManagerSession.h"
#include "play/PlayHooks.h"
#include "play/RunHooks.h"
#include "play/WeaponPreview.h"
#include "profile/PlayerData.h"
#include "screens/EpisodeLabel.h"
#include "screens/PlayMenuPopup.h"
#include "screens/StageLabel.h"
#include "screens/StageList.h"

namespace {
// Early, so the hooks are filled before any scene wakes.
[[maybe_unused]] const bool registered = platform::EngineSystemRegistry::Register(
    -100, [](platform::Engine&) { return std::make_unique<ScreensBridge>(); });
}  // namespace

ScreensBridge::ScreensBridge() {
  auto& hooks = FlowHooks::Get();
  hooks.localize = [](const std::string& key) { return platform::Localization::GetString(key); };
  hooks.stageChanged = [](int lastOpenStage) {
    // Stored before the labels are told, so a label that reads it sees the new stage.
    StageList::lastOpenStage = lastOpenStage;
    StageLabel::OnStageChanged();
    EpisodeLabel::OnStageChanged();
  };
  // Level play reaches the controller through its own hooks.
  PlayHooks::currentLevel = [] {
    return MainManager::instance ? MainManager::instance->currentLevel : 0;
  };
  PlayHooks::gameStart = [] {
    if (MainManager::instance) MainManager::instance->GameStart();
  };
  PlayHooks::openNotHandPopup = [] {
    if (MainManager::instance) MainManager::instance->OpenNotHandPopup();
  };
  PlayHooks::weaponPreview = []() -> WeaponPreview* {
    MainManager* main = MainManager::instance.get();
    // Null when the controller, its preview object or the component is absent, so callers must
    // check.
    return main && main->weaponPreview ? main->weaponPreview->GetComponent<WeaponPreview>()
                                       : nullptr;
  };
  // The level end waits for the HUD's flying stars.
  RunHooks::waitingStar = [] { return PlayMenuPopup::waitingStar; };
  // The flow's session calls reach the static level session.
  LevelSessionLink::SetCurrent(std::make_unique<LevelManagerSession>());
  localeListener_ = platform::Localization::OnSelectedLocaleChanged.Add(
      [](const std::string& code) { FlowHooks::Get().localeChanged.Invoke(code); });
}

// Only the locale listener is removed. The hooks stay set, but their lambdas capture nothing of
// this object.
ScreensBridge::~ScreensBridge() {
  platform::Localization::OnSelectedLocaleChanged.Remove(localeListener_);
}
