/*
 * Runs the settings popup: switches, language, links, and saving to or loading from the cloud. The
 * switches live in PlayerData, and ShowSwitches redraws them from there after each change. The
 * cloud flows are chains of static callbacks: each step opens a notice, and its answer starts the
 * next step or returns to the settings. A load reads the slot, fetches its bytes, asks the player,
 * and reaches ApplyLoadedProfile only after a yes and the OK of the following notice.
 */
#include "screens/SettingPopup.h"

#include <string>

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/Settings.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedText.h"
#include "platform/services/WebPageOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GoldUpdater.h"
#include "profile/GpgsManager.h"
#include "profile/PlayerData.h"
#include "screens/DescriptionPopup.h"
#include "services/ConsentManager.h"
#include "services/LocalPush.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(SettingPopup);

namespace {

void ShowLook(platform::Image* image, const std::vector<platform::Ref<platform::Image>>& icons,
              bool on) {
  // The list holds the "on" look first and the "off" look second; when the wanted one is missing
  // the image keeps its present look.
  const size_t i = on ? 0 : 1;
  if (!image || i >= icons.size() || !icons[i]) return;
  image->SetSprite(icons[i]->currentSprite());
  image->color = icons[i]->color;
}

// The usual follow-up of a notice: its OK brings the player back to the settings.
void OpenSettings() {
  if (MainManager::instance) MainManager::instance->OpenPopup(Popup::Setting);
}

// Opens a notice with `onOk` (run after it clears itself); the message key, when given,
// replaces the panel's text.
void ShowNotice(DescriptionPopupType type, std::function<void()> then, std::string messageKey = {},
                std::vector<std::string> arguments = {}) {
  DescriptionPopup::popupType = type;
  // Drops the handler of an earlier notice, so one opened without a follow-up, such as loading,
  // does not inherit it.
  DescriptionPopup::onOk = nullptr;
  if (then)
    DescriptionPopup::onOk = [then] {
      DescriptionPopup::onOk = nullptr;
      then();
    };
  NoticeRequest::messageKey = std::move(messageKey);
  NoticeRequest::messageArguments = std::move(arguments);
  if (MainManager::instance) MainManager::instance->OpenPopup(Popup::Description);
}

void ShowLoading() { ShowNotice(DescriptionPopupType::LOADING, nullptr); }

// The cloud flows' failure notice: it names the cloud, not the local save.
void ShowCloudFailed() {
  ShowNotice(DescriptionPopupType::SAVE_FAILED, OpenSettings, "NOTICE_CLOUD_FAILED");
}

// Asks before a cloud copy replaces this device's progress, naming both sides.
void AskToReplace(std::vector<uint8_t> bytes) {
  auto& profile = PlayerData::Instance();
  // Only peeks at the copy, so unreadable bytes end in the failure notice with the local progress
  // untouched.
  const auto cloud = profile.PeekSaveBytes(bytes);
  if (!cloud) {
    platform::Debug::LogError("cloud save data cannot be read (" + std::to_string(bytes.size()) +
                              " bytes); nothing was replaced");
    return ShowCloudFailed();
  }
  const auto local = profile.Summary();
  // Set up by hand because this question has two answers, while ShowNotice handles a single OK.
  DescriptionPopup::popupType = DescriptionPopupType::LOAD_CHECK;
  DescriptionPopup::onYes = [bytes = std::move(bytes)] {
    DescriptionPopup::onYes = nullptr;
    DescriptionPopup::onNo = nullptr;
    // A yes does not replace anything yet: the bytes are applied when this notice is confirmed,
    // and a failed replacement leads to the failure notice instead of the settings.
    ShowNotice(DescriptionPopupType::LOAD_COMPLETE, [bytes] {
      if (!SettingPopup::ApplyLoadedProfile(bytes)) return ShowCloudFailed();
      OpenSettings();
    });
  };
  DescriptionPopup::onNo = [] {
    DescriptionPopup::onYes = nullptr;
    DescriptionPopup::onNo = nullptr;
    OpenSettings();
  };
  NoticeRequest::messageKey = "NOTICE_LOAD_REPLACE";
  // The order is fixed by the message: local level, local gold, cloud level, cloud gold. Local 12
  // and 300 against cloud 40 and 1500 gives {"12", "300", "40", "1500"}.
  NoticeRequest::messageArguments = {std::to_string(local.level), std::to_string(local.gold),
                                     std::to_string(cloud->level), std::to_string(cloud->gold)};
  if (MainManager::instance) MainManager::instance->OpenPopup(Popup::Description);
}

}  // namespace

void SettingPopup::Awake() {
  auto connect = [this](platform::Ref<platform::Button>& button, void (SettingPopup::*handler)()) {
    if (button) button->onClick.Add([this, handler] { (this->*handler)(); });
  };
  connect(btnPush, &SettingPopup::OnPush);
  connect(btnBgm, &SettingPopup::OnBgm);
  connect(btnSfx, &SettingPopup::OnSfx);
  connect(btnLanguage, &SettingPopup::OnLanguage);
  connect(btnTerm, &SettingPopup::OnTerm);
  connect(btnCS, &SettingPopup::OnCS);
  connect(btnSave, &SettingPopup::OnSave);
  connect(btnLoad, &SettingPopup::OnLoad);
  connect(btnPrivacySetting, &SettingPopup::OnPrivacySetting);
  if (versionText) versionText->SetText(platform::Settings::GetString("version"));
  // Asked once per Awake; the privacy button and its group are shown or hidden together.
  const bool consentForm = ConsentManager::Instance().canShow();
  if (btnPrivacySetting) btnPrivacySetting->gameObject().SetActive(consentForm);
  if (group5) group5->SetActive(consentForm);
}

// Runs at every showing, so the language name follows a change made meanwhile and the back button
// closes this popup again, whichever screen held it before.
void SettingPopup::OnEnable() {
  if (languageText) languageText->SetText(platform::Localization::GetString("LANGUAGE"));
  ShowSwitches();
  MainManager::pressBack = [] {
    if (MainManager::instance) MainManager::instance->ClosePopup();
  };
}

void SettingPopup::ShowSwitches() {
  const auto& profile = PlayerData::Instance();
  ShowLook(imagePush.get(), iconPush, profile.IsPush);
  ShowLook(imageBgm.get(), iconBgm, profile.IsBgm);
  ShowLook(imageSfx.get(), iconSfx, profile.IsSfx);
}

void SettingPopup::OnPush() {
  auto& profile = PlayerData::Instance();
  profile.IsPush = !profile.IsPush;
  ShowSwitches();
  // Clearing first in both cases means that switching off leaves nothing scheduled and switching
  // on does not add to older entries.
  LocalPush::Clear();
  if (profile.IsPush) LocalPush::Register();
}

void SettingPopup::OnBgm() {
  // The toggle must come first, since ShowSwitches draws what the profile holds at that moment.
  SoundManager::ToggleBgm();
  ShowSwitches();
}

void SettingPopup::OnSfx() {
  SoundManager::ToggleSfx();
  ShowSwitches();
}

void SettingPopup::OnLanguage() {
  if (MainManager::instance) MainManager::instance->OpenPopup(Popup::Language);
}

void SettingPopup::OnTerm() {
  const std::string url = platform::Settings::GetString("privacy_url");
  if (!platform::WebPageOpener::Current().Open(url))
    platform::Debug::LogWarning("privacy policy page not opened");
}

void SettingPopup::OnCS() { ShowNotice(DescriptionPopupType::CS, OpenSettings); }

void SettingPopup::OnPrivacySetting() { ConsentManager::Instance().Show(); }

void SettingPopup::OnSave() {
  GpgsManager::Init();
  ShowLoading();
  // Save and load share these static handlers, so each flow sets its own before it starts; a
  // leftover load handler would answer a finished save with the replace question. Setting them
  // before SaveGame also covers a result that arrives at once.
  GpgsManager::OnSaveWorkFail = ShowCloudFailed;
  GpgsManager::OnSaveWorkSuccess = [](auto, auto) {
    ShowNotice(DescriptionPopupType::SAVE_COMPLETE, OpenSettings);
  };
  GpgsManager::SaveGame();
}

void SettingPopup::OnLoad() {
  ShowLoading();
  GpgsManager::Init();
  // The slot is read before the question, so the question can say what a load replaces with
  // what (levels and gold of both sides).
  GpgsManager::OnLoadCheck = [](std::optional<platform::SavedGameMetadata> slot) {
    if (!slot) return ShowNotice(DescriptionPopupType::LOAD_FAILED, OpenSettings);
    GpgsManager::LoadGame(*slot);
  };
  GpgsManager::OnSaveWorkFail = ShowCloudFailed;
  GpgsManager::OnSaveWorkSuccess = [](std::optional<std::vector<uint8_t>> bytes, auto) {
    AskToReplace(bytes ? std::move(*bytes) : std::vector<uint8_t>());
  };
  GpgsManager::LoadGame();
}

bool SettingPopup::ApplyLoadedProfile(const std::vector<uint8_t>& bytes) {
  auto& profile = PlayerData::Instance();
  // Taken before the replacement, because profile refers to the shared instance and shows the
  // loaded values afterwards.
  const bool bgmBefore = profile.IsBgm;
  const bool pushBefore = profile.IsPush;
  // A failed replacement returns before sound, notifications or the controller are touched.
  if (!GpgsManager::ReplaceLocalSave(bytes)) return false;
  GoldUpdater::UpdateGold(profile.gold);
  // The loaded switches take effect at once; music that stays on plays on.
  SoundManager::SetBgm(profile.IsBgm);
  SoundManager::SetSfx(profile.IsSfx);
  // Playback changes only when the switch did: on before and on after leaves the track running,
  // off before and on after starts it.
  if (SoundManager* sound = SoundManager::Instance(); sound && profile.IsBgm != bgmBefore) {
    if (profile.IsBgm)
      sound->PlayBGM();
    else
      sound->StopBGM();
  }
  // An unchanged switch leaves the scheduled notifications as they are.
  if (profile.IsPush != pushBefore) {
    LocalPush::Clear();
    if (profile.IsPush) LocalPush::Register();
  }
  if (MainManager* main = MainManager::instance.get()) {
    // The level selected before belongs to the replaced progress, so the selection moves to the
    // last open level of the loaded one.
    main->currentLevel = main->LastOpenLevel();
    main->OnSkinChange();
    main->UpdateIconGroup();
  }
  // Raised last, when profile and controller already hold the loaded state that listeners may
  // read.
  PlayerData::onStageChanged.Invoke(profile.LastOpenStage);
  return true;
}
