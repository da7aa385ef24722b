#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
class LocalizedText;
class Text;
}  // namespace platform

class ADButton;
class StateHelper;

// The failure screen: a tip for the level, the player's hint stock and the ways to retry —
// plainly, with a hint from the stock, with a hint bought for gold (normal or sale price) or
// with one an advertisement paid for.
class ResultFailedPopup : public platform::Component {
 public:
  platform::Ref<platform::Button> btnRetryHint;
  platform::Ref<platform::Text> hintCount;
  platform::Ref<platform::GameObject> hintMy;
  platform::Ref<StateHelper> stateHelper;
  // The tip text; its key is switched per level and retry.
  platform::Ref<platform::LocalizedText> tipString;
  // The popup's animator (the object's own when empty).
  platform::Ref<platform::Animator> animator;
  // Shows the gold price of the regular hint ("SHOP604"), when set.
  platform::Ref<platform::Text> hintPriceText;
  // The buttons wired to OnClose, OnRetry, OnRetryHintGold and OnRetryHintGoldSale.
  platform::Ref<platform::Button> btnClose, btnRetry, btnRetryHintGold, btnRetryHintGoldSale;
  // The advertisement hint (shows the advertisement for kAdHintId); offered like the
  // retry-with-hint button only while no hint was taken for this level.
  platform::Ref<ADButton> btnAdHint;
  // Plays the failed stroke again on the level (OnWatchAgain); offered while there is one.
  platform::Ref<platform::Button> btnWatchAgain;

  void OnClose();
  void OnRetry();
  void OnRetryHintMy();
  void OnRetryHintGold();
  void OnRetryHintGoldSale();
  // Retries the level with the last attempt's stroke drawn by itself, to see it again.
  void OnWatchAgain();
  // The advertisement hint's reward (the id is not examined). The screen calls it for the
  // rewards of its own advertisement button only (shown with kAdHintShowId), so a reward
  // another screen asked for (the hint shop's own SHOP602 cell among them) never starts a
  // retry, and this one pays no shop cell.
  void AdHint(const std::string& id);
  // The catalogue entry the advertisement hint is reported as.
  static constexpr const char* kAdHintId = "SHOP602";
  // The id the failure screen's advertisement button shows its advertisement with.
  static constexpr const char* kAdHintShowId = "ResultFail.AdHint";
  void OnItemPay(const std::string& id);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnRetryHint", btnRetryHint);
    v.Field("hintCount", hintCount);
    v.Field("hintMy", hintMy);
    v.Field("stateHelper", stateHelper);
    v.Field("tipString", tipString);
    v.Field("animator", animator);
    v.Field("hintPriceText", hintPriceText);
    v.Field("btnClose", btnClose);
    v.Field("btnRetry", btnRetry);
    v.Field("btnRetryHintGold", btnRetryHintGold);
    v.Field("btnRetryHintGoldSale", btnRetryHintGoldSale);
    v.Field("btnAdHint", btnAdHint);
    v.Field("btnWatchAgain", btnWatchAgain);
  }

 private:
  void ShowHintCount();
  platform::ListenerId payListener_ = 0;
  platform::ListenerId adListener_ = 0;
};
