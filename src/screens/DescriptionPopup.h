#pragma once

#include <functional>
#include <vector>

#include "flow/NoticeRequest.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/l10n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The confirmation / notice popup (its panels and buttons are content). A caller sets
// `popupType` and the actions it needs, then opens Popup::Description; each action clears the
// static actions it used before it runs. Shown, it gives the back key the safe answer (nothing
// while LOADING, "no" for the questions, else OK).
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
  // The support panel's version text ("android ver " + the version setting) and player-id text
  // (filled by its own localised text through LocalizeUserID).
  platform::Ref<platform::Text> version, userID;
  // Each panel's message, at the panel's position (may be empty): a request's messageKey and
  // messageArguments go there.
  std::vector<platform::Ref<platform::LocalizedText>> messages;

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
    v.Field("version", version);
    v.Field("userID", userID);
    v.Field("messages", messages);
  }

  static void ResetStatics();

 private:
  static void Run(const std::function<void()>& action) {
    if (auto copy = action) copy();
  }
  void Connect(std::vector<platform::Ref<platform::Button>>& buttons, void (*action)());
  void Disconnect();

  std::vector<std::pair<platform::Ref<platform::Button>, platform::ListenerId>> connected_;
  // This popup holds the back key (LOADING).
  bool blocksBack_ = false;
};
