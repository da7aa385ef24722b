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
  // The convex hull of `points` (counter-clockwise, near duplicates welded, straight joints
  // dropped) when Box2D accepts it as a polygon: 3 to 8 corners, no sliver. False otherwise,
  // and `hull` is left empty.
  static bool ConvexPolygon(const std::vector<Vector2>& points, std::vector<Vector2>& hull);
  // False for non-finite centres and non-finite or non-positive radii.
  static bool Circle(Vector2 center, float radius);
};

}  // namespace platform
