/*
 * Drives the pause popup: two switches toggle music and effects, and the other buttons retry,
 * resume or ask before leaving. Enabling pauses the playable directors and takes over the back
 * key; disabling resumes the directors. OpenQuit hands over to the description popup through
 * static callbacks, which are cleared once either answer is given.
 */
#include "screens/PausePopup.h"

#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/PlayerData.h"
#include "screens/DescriptionPopup.h"
#include "services/AnalyticsEventManager.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(PausePopup);

namespace {

// Copies the sprite and colour of the matching icon; a missing image or icon leaves the look as it
// was.
void ShowLook(platform::Image* image, const std::vector<platform::Ref<platform::Image>>& icons,
              bool on) {
  const size_t i = on ? 0 : 1;
  if (!image || i >= icons.size() || !icons[i]) return;
  image->SetSprite(icons[i]->currentSprite());
  image->color = icons[i]->color;
}

}  // namespace

void PausePopup::Awake() {
  if (btnBgm) btnBgm->onClick.Add([this] { OnBgm(); });
  if (btnSfx) btnSfx->onClick.Add([this] { OnSfx(); });
  if (btnRetry) btnRetry->onClick.Add([this] { OnRetry(); });
  if (btnQuit) btnQuit->onClick.Add([this] { OpenQuit(); });
  if (btnResume)
    btnResume->onClick.Add([] {
      if (MainManager::instance) MainManager::instance->ClosePopup();
    });
}

// Reads the state back from the profile, so the handlers call it after toggling and keep no copy
// of their own.
void PausePopup::ShowSwitches() {
  const auto& profile = PlayerData::Instance();
  ShowLook(imageBgm.get(), iconBgm, profile.IsBgm);
  ShowLook(imageSfx.get(), iconSfx, profile.IsSfx);
}

void PausePopup::OnEnable() {
  ShowSwitches();
  platform::PlayableDirector::PauseAll();
  MainManager::pressBack = [] {
    if (MainManager::instance) MainManager::instance->ClosePopup();
  };
}

void PausePopup::OnDisable() { platform::PlayableDirector::ResumeAll(); }

void PausePopup::OnBgm() {
  SoundManager::ToggleBgm();
  ShowSwitches();
}

void PausePopup::OnSfx() {
  SoundManager::ToggleSfx();
  ShowSwitches();
}

void PausePopup::OnRetry() {
  AnalyticsEventManager::FlowInGame(EventType::Pause, EventType::RETRY);
  StateHelper::RetryStatic();
}

void PausePopup::OpenQuit() {
  // The type and both callbacks are set before OpenPopup, so they are in place when the question
  // appears.
  DescriptionPopup::popupType = DescriptionPopupType::GOTO_MAIN;
  // Each answer clears both callbacks, so neither lingers for the next question. The lambdas
  // capture nothing: they reset the static that holds them while still running, and a capture read
  // after that could be gone.
  DescriptionPopup::onYes = [] {
    DescriptionPopup::onYes = nullptr;
    DescriptionPopup::onNo = nullptr;
    if (MainManager::instance) MainManager::instance->ClosePopup();
    StateHelper::GotoHomeStatic();
    AnalyticsEventManager::FlowInGame(EventType::Pause, EventType::HOME);
  };
  DescriptionPopup::onNo = [] {
    DescriptionPopup::onYes = nullptr;
    DescriptionPopup::onNo = nullptr;
    if (MainManager::instance) MainManager::instance->OpenPopup(Popup::Pause);
  };
  if (!MainManager::instance) return;
  MainManager::instance->OpenPopup(Popup::Description);
  // Replacing the pause popup restored the time scale; the run stays frozen behind the question
  // (and behind the pause popup that "no" brings back).
  MainManager::TimeScale(0);
}
