/*
 * Shakes a camera by writing a fading offset into its renderOffset every frame. Shake finds the
 * camera, adds the component if needed and sets the timer and amplitude; Update counts the timer
 * down and OnDisable clears the offset.
 */
#include "play/ScreenShake.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "profile/AccessibilitySettings.h"

PLATFORM_REGISTER_COMPONENT(ScreenShake);

bool ScreenShake::Enabled() {
  // The player's "reduced motion" switch wins over the deployment setting.
  return platform::Settings::GetBool("screen_shake", true) &&
         !AccessibilitySettings::Instance().reducedMotion;
}

void ScreenShake::Shake(float seconds, float worldAmplitude) {
  if (!Enabled() || seconds <= 0.0f) return;
  platform::GameObject* camera = platform::GameObject::Find("Main Camera");
  if (!camera || !camera->GetComponent<platform::Camera>()) return;
  auto* shake = camera->GetComponent<ScreenShake>();
  if (!shake) shake = camera->AddComponent<ScreenShake>();
  // A new call replaces a running shake rather than adding to it.
  shake->remaining = shake->duration = seconds;
  shake->amplitude = worldAmplitude;
}

void ScreenShake::Update() {
  auto* camera = gameObject().GetComponent<platform::Camera>();
  if (!camera) return;
  if (remaining <= 0.0f) {
    camera->renderOffset = {0, 0};
    return;
  }
  remaining = std::max(0.0f, remaining - platform::Time::unscaledDeltaTime());
  // Two unrelated wobbles that die away: reads as a jolt, the same on every run.
  const float t = duration - remaining;
  // Falls from 1 to 0: with 0.1 s left of 0.4 s, fade is 0.25, so an amplitude of 0.2 moves each
  // axis by at most 0.05. The clamp above makes the last step land exactly on a zero offset.
  const float fade = duration > 0.0f ? remaining / duration : 0.0f;
  camera->renderOffset = {amplitude * fade * std::sin(t * 71.0f),
                          amplitude * fade * std::cos(t * 53.0f)};
}

void ScreenShake::OnDisable() {
  if (auto* camera = gameObject().GetComponent<platform::Camera>()) camera->renderOffset = {0, 0};
}
