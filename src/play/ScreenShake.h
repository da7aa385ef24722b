#pragma once

#include "platform/core/Component.h"

// A short shake of the main camera's picture (its render offset, so the camera, the level and
// every run result stay where they are). It runs on real time, so slow motion does not stretch
// it, and does nothing when the setting "screen_shake" is false or the player asked for less
// motion.
class ScreenShake : public platform::Component {
 public:
  // Seconds left and the starting amplitude (world units).
  float remaining = 0.0f;
  float duration = 0.0f;
  float amplitude = 0.0f;

  // Shakes the camera named "Main Camera" (its shake component is added when first needed).
  static void Shake(float seconds, float worldAmplitude);
  static bool Enabled();

  void Update() override;
  void OnDisable() override;
};
