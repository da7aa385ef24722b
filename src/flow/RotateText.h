#pragma once

#include "platform/core/Component.h"

// Spins its object clockwise at 300 degrees per second of game time (still while the time
// scale is 0); back to no rotation when destroyed.
class RotateText : public platform::Component {
 public:
  // Degrees per second of game time, clockwise.
  static constexpr float kDegreesPerSecond = 300.0f;

  void Update() override;
  void OnDestroy() override;
};
