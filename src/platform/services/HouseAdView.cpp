/*
 * Plays a timed advertisement: Update adds unscaled time until the duration is reached, hands out
 * the reward once and redraws through Show. Close and OnDestroy both report through onClosed and
 * empty it first, so whichever comes first is the one that reports.
 */
#include "platform/services/HouseAdView.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/SceneApi.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/l10n/Localization.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(HouseAdView);

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void HouseAdView::OnEnable() {
  if (closeButton) listener_ = closeButton->onClick.Add([this] { Close(); });
  Show(elapsed_);
}

void HouseAdView::OnDisable() {
  if (closeButton) closeButton->onClick.Remove(listener_);
}

void HouseAdView::Update() {
  if (finished_) return;
  elapsed_ += Time::unscaledDeltaTime();
  if (elapsed_ >= duration) {
    elapsed_ = duration;
    finished_ = true;
    // The callback is moved to a local and the member cleared before the call, because a
    // moved-from std::function has an unspecified state.
    if (auto earned = std::move(onRewardEarned)) {
      onRewardEarned = nullptr;
      earned();
    }
  }
  Show(elapsed_);
}

void HouseAdView::Show(float elapsed) {
  if (countdownText) {
    // Rounding up keeps 0 off the screen until time is up: 4.2 of 5 seconds leaves 0.8, shown as
    // 1.
    const int left = static_cast<int>(std::ceil(duration - elapsed));
    countdownText->SetText(
        finished_
            ? Localization::GetString("HOUSE_AD_EARNED")
            : Localization::GetString("HOUSE_AD_COUNTDOWN", {std::to_string(left < 0 ? 0 : left)}));
  }
  if (!pages.empty()) {
    // Each page gets an equal share of the advertisement; the last one stays at the end.
    const float share = duration / static_cast<float>(pages.size());
    // With 5 seconds and 4 pages a share is 1.25, so 3.0 seconds gives page 2; at 5.0 the index
    // would be 4 and is held at 3.
    size_t current = share > 0 ? static_cast<size_t>(elapsed / share) : 0;
    if (current >= pages.size()) current = pages.size() - 1;
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i]) pages[i]->SetActive(i == current);
  }
  if (card) {
    const float s = 1.0f + 0.04f * std::sin(elapsed * kTwoPi * 0.8f);
    card->transform().setLocalScale({s, s, 1});
    card->transform().setLocalRotation(1.5f * std::sin(elapsed * kTwoPi * 0.4f));
  }
  if (progressFill) {
    // The full width is read once, before the first scaling; reading it later would pick up an
    // already shortened bar.
    if (fullWidth_ < 0) fullWidth_ = progressFill->sizeDelta.x;
    const float t = duration > 0 ? elapsed / duration : 1.0f;
    progressFill->sizeDelta.x = fullWidth_ * t;
  }
}

void HouseAdView::OnDestroy() {
  onRewardEarned = nullptr;
  if (auto closed = std::exchange(onClosed, nullptr)) closed();
}

void HouseAdView::Close() {
  if (!onClosed) return;  // already closed
  // Both callbacks are taken off the component before the root is released, since that can lead to
  // OnDestroy, which would otherwise report the close a second time. The local copy stays callable
  // even if this object is gone.
  auto closed = std::move(onClosed);
  onClosed = nullptr;
  onRewardEarned = nullptr;
  GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  if (!AssetStore::Instance().ReleaseInstance(root)) Destroy(root);
  closed();
}

}  // namespace platform
