#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// One point of a contact, as the receiving collider sees it.
struct ContactPoint2D {
  // World position of the point.
  Vector2 point;
  // Unit normal at the point, pointing away from the other collider (towards the receiver).
  Vector2 normal;
  // Distance between the surfaces at the point; negative when they overlap (world units).
  float separation = 0.0f;
};

}  // namespace platform
