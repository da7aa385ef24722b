#include "screens/DescriptionPopup.h"

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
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
      MainManager::pressBack = nullptr;
      break;
    default:
      MainManager::pressBack = [] { Run(onOk); };
      break;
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
  if (Instance == this) Instance.reset();
}
