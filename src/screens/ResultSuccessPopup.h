#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
class Text;
}  // namespace platform

// The success screen: the gold earned, the stars (old ones lit at once, new ones popping in one
// by one) and the ways on: home, next level, retry and share.
class ResultSuccessPopup : public platform::Component {
 public:
  platform::Ref<platform::Text> rewardGold;
  // The popup's animator (the object's own when empty).
  platform::Ref<platform::Animator> popupAnim;
  // Three star animators (triggers "on", "off", "action").
  std::vector<platform::Ref<platform::Animator>> starAnim;
  platform::Ref<platform::GameObject> root;
  platform::AssetReference sharePopup;
  platform::Ref<platform::GameObject> sharePopupHandle;
  // The buttons wired to OnHome, OnNext, OnRetry and OnShare.
  platform::Ref<platform::Button> btnHome, btnNext, btnRetry, btnShare;
  // A share is under way (cleared by the share popup when it has finished).
  static bool isShareActive;
  // Where the last share put the picture (optional).
  platform::Ref<platform::Text> shareNote;
  // The solution code of the winning stroke, shown shortened, and the button that copies it
  // whole to the clipboard (OnCopyCode).
  platform::Ref<platform::Text> codeText;
  platform::Ref<platform::Button> btnCopyCode;
  // Characters of the code shown before it is cut with "…".
  static constexpr size_t kCodeShown = 14;

  // Seconds of game time between two new stars.
  static constexpr double kStarStepSeconds = 0.33;
  // The popup animator's state after which the new stars pop in.
  static constexpr const char* kEndState = "UI_paly_success_end";

  void OnHome();
  void OnNext();
  void OnRetry();
  void OnShare();
  // Puts the winning stroke's solution code on the clipboard and says so.
  void OnCopyCode();
  // The code shown (empty when the stroke is unknown).
  const std::string& code() const { return code_; }
  // On the tenth level launches the in-app review and passes whether it completed; elsewhere
  // passes false at once.
  void CheckReviewApp(std::function<void(bool)> callback);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("rewardGold", rewardGold);
    v.Field("popupAnim", popupAnim);
    v.Field("starAnim", starAnim);
    v.Field("root", root);
    v.Field("sharePopup", sharePopup);
    v.Field("btnHome", btnHome);
    v.Field("btnNext", btnNext);
    v.Field("btnRetry", btnRetry);
    v.Field("btnShare", btnShare);
    v.Field("shareNote", shareNote);
    v.Field("codeText", codeText);
    v.Field("btnCopyCode", btnCopyCode);
  }

  static void ResetStatics() { isShareActive = false; }

 private:
  platform::Coroutine StarAnimation();
  // Shows the code of the last accepted stroke (and offers its copy) when there is one.
  void ShowCode();
  platform::ListenerId sharedListener_ = 0;
  std::string code_;
};
