/*
 * Ties a button to the status of rewarded advertisements. Status events and SetAllowed both end in
 * Apply, which sets the button and the two looks, while Update turns the spinner as long as it is
 * visible.
 */
#include "services/ADButton.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/ADManager.h"

PLATFORM_REGISTER_COMPONENT(ADButton);

namespace {
constexpr float kSpinDegreesPerSecond = -240.0f;
}

void ADButton::Awake() {
  if (!button) button = gameObject().GetComponent<platform::Button>();
  // With an empty adId no click handler is added here, and the press is left to the screen.
  if (button && !adId.empty())
    clickListener_ = button->onClick.Add([this] {
      if (ADManager* ads = ADManager::Instance()) ads->ShowRewardedAd(adId);
    });
}

void ADButton::OnEnable() {
  // Events report only later changes, so the present status is applied first.
  Apply(ADManager::Status());
  statusListener_ = ADManager::OnAdStatusRewardEvent.Add([this](ADStatus s) { Apply(s); });
}

void ADButton::OnDisable() { ADManager::OnAdStatusRewardEvent.Remove(statusListener_); }

void ADButton::SetAllowed(bool allowed) {
  allowed_ = allowed;
  Apply(ADManager::Status());
}

void ADButton::Apply(ADStatus status) {
  const bool ready = status == ADStatus::READY;
  // The looks follow the status alone: at READY with allowed_ false the ready look shows, but the
  // button cannot be pressed.
  if (button) button->SetInteractable(ready && allowed_);
  if (loadingLook) loadingLook->SetActive(!ready);
  if (readyLook) readyLook->SetActive(ready);
}

void ADButton::Update() {
  if (!spinner || !spinner->activeInHierarchy()) return;
  // Unscaled time keeps the spinner turning while the game is paused; at 240 degrees per second a
  // full turn takes 1.5 seconds.
  spin_ += kSpinDegreesPerSecond * platform::Time::unscaledDeltaTime();
  spinner->transform().setLocalRotation(spin_);
}

void ADButton::OnDestroy() {
  if (button) button->onClick.Remove(clickListener_);
}
