#pragma once

// Shape checks before geometry reaches Box2D. Box2D 2.4 (as packaged, asserts on) aborts the
// process on polygons with fewer than 3 distinct points, more than 8, collinear points or no
// area, so every shape goes through these first.

#include <vector>

#include "platform/core/Vector2.h"

namespace platform {

class ShapeCheck {
 public:
  // Points closer than this are one point, and pieces thinner than it are dropped (Box2D's
  // collision tolerance, world units).
  static float Tolerance();
  // No coordinate or radius may be larger than this (world units): Box2D's sums and squares of
  // larger ones overflow a float and its checks abort.
  static constexpr float kMaxCoordinate = 1e5f;
  // Whether a point is finite and within kMaxCoordinate.
  static bool InRange(Vector2 p);
  // The convex hull of `points` (counter-clockwise, near duplicates welded, straight joints
  // dropped) when Box2D accepts it as a polygon: 3 to 8 corners, no sliver. False otherwise,
  // and `hull` is left empty.
  static bool ConvexPolygon(const std::vector<Vector2>& points, std::vector<Vector2>& hull);
  // False for centres out of range and radii that are not positive or out of range.
  static bool Circle(Vector2 center, float radius);
};

}  // namespace platform
