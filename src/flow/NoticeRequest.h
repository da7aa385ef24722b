#pragma once

#include <functional>

#include "flow/DescriptionPopupType.h"

// The notice the flow asks the notice popup to show next: its kind and the actions of its
// buttons. The flow and the screens fill it in before opening Popup::Description; the popup
// reads it (its `popupType`, `onOk`, `onYes` and `onNo` are these fields).
struct NoticeRequest {
  static inline DescriptionPopupType popupType = DescriptionPopupType::SAVE_COMPLETE;
  static inline std::function<void()> onOk, onYes, onNo;

  static void Reset() {
    popupType = DescriptionPopupType::SAVE_COMPLETE;
    onOk = onYes = onNo = nullptr;
  }
};
