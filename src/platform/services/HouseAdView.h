#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// The desktop house advertisement on screen: a card that cycles through the game's features,
// a countdown and a close button that is there from the first frame. The reward is earned only
// when the countdown has run out; closing before that earns nothing. Runs on unscaled time, so
// it plays while the game is paused under it.
class HouseAdView final : public Component {
 public:
  Ref<Button> closeButton;
  // "Reward in N", then the earned message.
  Ref<Text> countdownText;
  // The card that bobs and its feature pages, shown one at a time.
  Ref<RectTransform> card;
  std::vector<Ref<GameObject>> pages;
  // Grows from zero to full width as the advertisement plays.
  Ref<RectTransform> progressFill;
  // Seconds the player watches before the reward is earned.
  float duration = 5.0f;

  // Set by the service when it shows the advertisement.
  std::function<void()> onRewardEarned;
  std::function<void()> onClosed;

  void Close();
  float elapsed() const { return elapsed_; }
  bool finished() const { return finished_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Taken away with its scene: counts as closed.
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("closeButton", closeButton);
    v.Field("countdownText", countdownText);
    v.Field("card", card);
    v.Field("pages", pages);
    v.Field("progressFill", progressFill);
    v.Field("duration", duration);
  }

 private:
  void Show(float elapsed);

  ListenerId listener_ = 0;
  float elapsed_ = 0;
  float fullWidth_ = -1;
  bool finished_ = false;
};

}  // namespace platform
