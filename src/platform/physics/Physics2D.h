#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

namespace platform {

class Collider2D;

// Queries and settings of the current engine's 2D physics world.
class Physics2D {
 public:
  static constexpr uint32_t AllLayers = 0xffffffffu;
  // Every layer but 2 ("Ignore Raycast"): what queries look at unless told otherwise.
  static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest collider on a layer in `layerMask` hit by the ray from `origin` along
  // `direction` within `distance` world units. A ray starting inside a collider hits it at
  // its origin (distance 0).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              uint32_t layerMask = DefaultRaycastLayers);
  // A collider on a layer in `layerMask` containing the world point, or nullptr.
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = DefaultRaycastLayers);
  // The point of `collider` nearest to `position`.
  static Vector2 ClosestPoint(Vector2 position, const Collider2D& collider);

  static Vector2 gravity();
  static void setGravity(Vector2 gravity);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static uint32_t GetLayerCollisionMask(int layer);
  // Whether queries report triggers (default true).
  static bool queriesHitTriggers;
  // Whether a ray starting inside a collider reports it (default true).
  static bool queriesStartInColliders;
  static void Reset();
};

}  // namespace platform
