#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace platform {

// One live particle of a ParticleSystem, as read and written back by game code.
struct Particle {
  // In the system's local space (or world space when it simulates in world space).
  Vector3 position;
  // Units per second, from the emission and gravity.
  Vector3 velocity;
  // Extra velocity from "velocity over lifetime", drawn once per particle at emission.
  Vector3 animatedVelocity;
  // Seconds left; the particle dies at 0.
  float remainingLifetime = 1;
  float startLifetime = 1;
  // World units (the quad's side).
  float startSize = 1;
  Color startColor = Color::White();
  // Frame of the sprite sheet, as a fraction of the sheet's frames in [0, 1).
  float startFrame = 0;
  uint32_t randomSeed = 0;
};

}  // namespace platform
