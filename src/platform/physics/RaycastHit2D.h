#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

// What a ray cast found; tests as false when nothing was hit.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody;
  // World point where the ray entered the collider (the origin when it starts inside).
  Vector2 point;
  // Surface normal at `point` (the reversed ray direction when it starts inside).
  Vector2 normal;
  // World units from the origin to `point`.
  float distance = 0.0f;
  // `distance` as a fraction of the cast length.
  float fraction = 0.0f;

  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace platform
