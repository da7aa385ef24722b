#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "flow/NoticeRequest.h"

// The confirmation / notice popup (its panels and buttons are content). A caller sets
// `popupType` and the actions it needs, then opens Popup::Description; each action clears the
// static actions it used before it runs. Shown, it gives the back key the safe answer.
class DescriptionPopup final : public platform::Component {
 public:
  // The flow's notice request, read here.
  static inline DescriptionPopupType& popupType = NoticeRequest::popupType;
  static inline std::function<void()>& onOk = NoticeRequest::onOk;
  static inline std::function<void()>& onYes = NoticeRequest::onYes;
  static inline std::function<void()>& onNo = NoticeRequest::onNo;
  // The popup while shown.
  static platform::Ref<DescriptionPopup> Instance;

  // One panel per DescriptionPopupType value.
  std::vector<platform::Ref<platform::GameObject>> popups;
  // The OK, Yes and No buttons of all panels.
  std::vector<platform::Ref<platform::Button>> buttonOk, buttonYes, buttonNo;

  // The buttons of the shown panel.
  static void Ok() { Run(onOk); }
  static void Yes() { Run(onYes); }
  static void No() { Run(onNo); }

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("popups", popups);
    v.Field("buttonOk", buttonOk);
    v.Field("buttonYes", buttonYes);
    v.Field("buttonNo", buttonNo);
  }

  static void ResetStatics();

 private:
  static void Run(const std::function<void()>& action) {
    if (auto copy = action) copy();
  }
  void Connect(std::vector<platform::Ref<platform::Button>>& buttons, void (*action)());
  void Disconnect();

  std::vector<std::pair<platform::Ref<platform::Button>, platform::ListenerId>> connected_;
};
