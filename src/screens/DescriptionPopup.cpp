#include "screens/DescriptionPopup.h"

#include <utility>

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"

PLATFORM_REGISTER_COMPONENT(DescriptionPopup);

platform::Ref<DescriptionPopup> DescriptionPopup::Instance;

void ResetDescriptionPopupStatics() { DescriptionPopup::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetDescriptionPopupStatics);

void DescriptionPopup::ResetStatics() {
  NoticeRequest::Reset();
  Instance.reset();
}

void DescriptionPopup::OnEnable() {
  Instance = this;
  const int shown = static_cast<int>(popupType);
  for (int i = 0; i < static_cast<int>(popups.size()); ++i)
    if (popups[i]) popups[i]->SetActive(i == shown);
  // The back key answers the notice the way its safe button does.
  switch (popupType) {
    case DescriptionPopupType::LOAD_CHECK:
    case DescriptionPopupType::EXIT_GAME:
    case DescriptionPopupType::GOTO_MAIN:
      MainManager::pressBack = [] { Run(onNo); };
      break;
    case DescriptionPopupType::LOADING:
      // Without an action the back key would fall through to the screen below (the quit
      // question on the main menu); work in progress holds it until its notice is replaced.
      MainManager::pressBack = nullptr;
      MainManager::isBlockBack = true;
      blocksBack_ = true;
      break;
    default:
      MainManager::pressBack = [] { Run(onOk); };
      break;
  }
  if (popupType == DescriptionPopupType::CS && version)
    version->SetText("android ver " + platform::Settings::GetString("version"));
  // The message of this request only: the next notice starts from its panel's own text.
  std::string key = std::exchange(NoticeRequest::messageKey, {});
  std::vector<std::string> arguments = std::exchange(NoticeRequest::messageArguments, {});
  if (shown >= 0 && shown < static_cast<int>(messages.size()) && messages[shown]) {
    platform::LocalizedText& message = *messages[shown];
    if (!key.empty()) message.SetEntry(std::move(key));
    message.SetArguments(std::move(arguments));
  }
  Connect(buttonOk, &DescriptionPopup::Ok);
  Connect(buttonYes, &DescriptionPopup::Yes);
  Connect(buttonNo, &DescriptionPopup::No);
}

void DescriptionPopup::Connect(std::vector<platform::Ref<platform::Button>>& buttons,
                               void (*action)()) {
  for (auto& button : buttons)
    if (button) connected_.emplace_back(button, button->onClick.Add(action));
}

void DescriptionPopup::Disconnect() {
  for (auto& [button, id] : connected_)
    if (button) button->onClick.Remove(id);
  connected_.clear();
}

void DescriptionPopup::OnDisable() {
  Disconnect();
  // A LOADING notice that replaced this one keeps holding the back key.
  const bool replacedByLoading = Instance && Instance != this && Instance->blocksBack_;
  if (blocksBack_ && !replacedByLoading) MainManager::isBlockBack = false;
  blocksBack_ = false;
  if (Instance == this) Instance.reset();
}
