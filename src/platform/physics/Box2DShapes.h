#pragma once

// Shape checks between the colliders and Box2D. Box2D 2.4 (as packaged, asserts on) aborts the
// process on polygons with fewer than 3 distinct points, more than 8, collinear points or no
// area, so every polygon goes through MakePolygon first.

#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Matrix2D.h"
#include "platform/core/Vector2.h"

namespace platform {

class Box2DShapes {
 public:
  // A convex polygon Box2D accepts, from points in body space: the convex hull of the points
  // with near duplicates welded. False (and `out` untouched) for slivers Box2D would reject or
  // that are thinner than its collision tolerance.
  static bool MakePolygon(const std::vector<b2Vec2>& points, b2PolygonShape& out);
  // False for non-finite or non-positive radii.
  static bool MakeCircle(b2Vec2 center, float radius, b2CircleShape& out);

  static b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
  static Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
  static b2Vec2 Apply(const Matrix2D& m, Vector2 p) { return ToB2(m.MultiplyPoint(p)); }
};

}  // namespace platform
