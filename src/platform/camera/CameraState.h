#pragma once

#include "platform/core/Vector3.h"

namespace platform {

// What a virtual camera computed for this frame: where it stands and its lens.
struct CameraState {
  // World position from the camera's own body stage (follow, damping).
  Vector3 rawPosition;
  // Added by extensions that nudge the result without disturbing the damping.
  Vector3 positionCorrection;
  // Half the vertical view in world units.
  float orthographicSize = 5;

  Vector3 finalPosition() const { return rawPosition + positionCorrection; }
};

// The stages of a virtual camera's update, in order; extensions hear each one after it ran.
enum class VirtualCameraStage { Body, Aim, Noise, Finalize };

}  // namespace platform
