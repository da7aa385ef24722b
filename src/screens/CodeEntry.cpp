/*
 * Plays the solution code held on the clipboard. OnTryCode decodes it, checks its level against
 * the open ones and hands the points to StrokePlayback; a failure at any of these steps goes
 * through Say, which opens a notice, and returns false.
 */
#include "screens/CodeEntry.h"

#include "flow/MainManager.h"
#include "flow/NoticeRequest.h"
#include "flow/StrokePlayback.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/Button.h"
#include "play/SolutionCode.h"
#include "screens/DescriptionPopup.h"

PLATFORM_REGISTER_COMPONENT(CodeEntry);

void CodeEntry::Awake() {
  if (btnTryCode) btnTryCode->onClick.Add([this] { OnTryCode(); });
}

void CodeEntry::Say(const char* key) {
  MainManager* main = MainManager::instance.get();
  if (!main) return;
  // The request is filled before OpenPopup because DescriptionPopup reads it as it is enabled. Old
  // arguments are cleared so that they can't end up in this message.
  DescriptionPopup::popupType = DescriptionPopupType::LOAD_FAILED;
  DescriptionPopup::onOk = [] {
    DescriptionPopup::onOk = nullptr;
    if (MainManager::instance) MainManager::instance->OpenPopup(Popup::Setting);
  };
  NoticeRequest::messageKey = key;
  NoticeRequest::messageArguments.clear();
  main->OpenPopup(Popup::Description);
}

bool CodeEntry::OnTryCode() {
  std::string why;
  const auto code = SolutionCode::Decode(platform::Clipboard::Current().GetText(), why);
  if (!code) {
    // The decoder's reason goes to the log only; the player gets the general notice.
    platform::Debug::Log("try a code: " + why);
    Say("CODE_BAD");
    return false;
  }
  MainManager* main = MainManager::instance.get();
  // Only the levels already open: a code is a way through a level, not past the ones before it.
  if (!main || code->level > main->LastOpenLevel()) {
    Say("CODE_LOCKED");
    return false;
  }
  StrokePlayback* playback = StrokePlayback::Current();
  if (!playback || !playback->Play(code->level, code->points, true)) {
    Say("CODE_BAD");
    return false;
  }
  return true;
}
