#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flow/DescriptionPopupType.h"

// The notice the flow asks the notice popup to show next: its kind and the actions of its
// buttons. The flow and the screens fill it in before opening Popup::Description; the popup
// reads it (its `popupType`, `onOk`, `onYes` and `onNo` are these fields).
struct NoticeRequest {
  static inline DescriptionPopupType popupType = DescriptionPopupType::SAVE_COMPLETE;
  static inline std::function<void()> onOk, onYes, onNo;
  // What the shown panel's message says instead of its own text: a string key ("" keeps the
  // panel's) and the values of its "{0}", "{1}"… The popup takes both when it is shown.
  static inline std::string messageKey;
  static inline std::vector<std::string> messageArguments;

  static void Reset() {
    popupType = DescriptionPopupType::SAVE_COMPLETE;
    onOk = onYes = onNo = nullptr;
    messageKey.clear();
    messageArguments.clear();
  }
};
