#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}  // namespace platform

// The seven-day reward calendar. Every decision of one showing is taken against the date captured
// when it was shown (`today`), so a claim made after midnight counts for the day the popup opened.
// Its day cells (DailyRewardItem) do the claiming; the popup holds the shared claim buttons.
class DailyRewardPopup : public platform::Component {
 public:
  platform::Ref<platform::Button> btnGet;    // plain claim
  platform::Ref<platform::Button> btnGetx2;  // doubled claim, after a rewarded advertisement
  platform::Ref<platform::Button> btnClose;

  // The local date captured when the popup was last shown.
  static platform::DateTime today;
  static platform::Ref<DailyRewardPopup> instance;
  // A doubled claim was made on `today`.
  static bool todayRewardedx2;

  // The live popup's buttons, or nullptr without a popup.
  static platform::Button* RewardButton();
  static platform::Button* Rewardx2Button();
  // Binds the live popup's claim button (or doubled-claim button) to `action`, replacing the
  // previous binding; the button's other listeners (its click sound) stay.
  static void BindReward(std::function<void()> action);
  static void BindRewardx2(std::function<void()> action);
  // Hides both claim buttons and moves the close button to (0, -500) once today's claim is done.
  static void CheckButton();
  // The doubled claim is offered only while an advertisement is ready and no doubled claim was
  // made today.
  void CheckAD(int status);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnGet", btnGet);
    v.Field("btnGetx2", btnGetx2);
    v.Field("btnClose", btnClose);
  }

  static void ResetStatics();

 private:
  platform::ListenerId adStatusListener_ = 0;
  platform::ListenerId getBinding_ = 0, x2Binding_ = 0;
};
