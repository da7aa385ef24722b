/*
 * Turns raw points, or a centre and radius, into Box2D shapes and refuses input that gives no
 * usable shape. A polygon passes through finite checks, welding, a convex hull and a thickness
 * test before the output is set, so a false return leaves it as it was.
 */
#include "platform/physics/Box2DShapes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Twice the signed area of the triangle o, a, b, positive when it runs counter-clockwise: (0,0),
// (1,0), (0,1) gives 1. Doubles keep small differences between float coordinates.
double Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

}  // namespace

bool Box2DShapes::MakePolygon(const std::vector<b2Vec2>& points, b2PolygonShape& out) {
  // Weld points closer than the collision tolerance (Box2D welds at half of it).
  const float weld2 = b2_linearSlop * b2_linearSlop;
  std::vector<b2Vec2> pts;
  for (const b2Vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    bool unique = true;
    for (const b2Vec2& q : pts)
      if (b2DistanceSquared(p, q) < weld2) {
        unique = false;
        break;
      }
    if (unique) pts.push_back(p);
  }
  if (pts.size() < 3) return false;
  // Monotone-chain convex hull, counter-clockwise, dropping points that are not strict turns.
  std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  std::vector<b2Vec2> hull(pts.size() * 2);
  size_t k = 0;
  // Scaling by both edge lengths makes this a test on the sine of the turn, so it works alike for
  // tiny and huge shapes.
  auto turnsLeft = [&](const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    const double len = std::sqrt(static_cast<double>(b2DistanceSquared(a, b)) *
                                 static_cast<double>(b2DistanceSquared(b, c)));
    return Cross(a, b, c) > 1e-6 * len;
  };
  for (const b2Vec2& p : pts) {
    while (k >= 2 && !turnsLeft(hull[k - 2], hull[k - 1], p)) --k;
    hull[k++] = p;
  }
  // Keeps the upper chain from popping the end of the lower one. A unit square has k = 3 here, so
  // popping needs at least 4 entries.
  const size_t lower = k + 1;
  for (size_t i = pts.size() - 1; i-- > 0;) {
    while (k >= lower && !turnsLeft(hull[k - 2], hull[k - 1], pts[i])) --k;
    hull[k++] = pts[i];
  }
  // The upper chain ends on the starting point again; a square has 5 entries and keeps 4.
  hull.resize(k > 0 ? k - 1 : 0);
  if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  // Twice the area; divided by the longest edge it measures thickness. A 2 by 1 rectangle gives 4
  // / 2 = 2.
  double area2 = 0;
  double longest2 = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    const b2Vec2& a = hull[i];
    const b2Vec2& b = hull[(i + 1) % hull.size()];
    area2 += Cross(hull[0], a, b);
    const double e2 = b2DistanceSquared(a, b);
    if (e2 < weld2) return false;
    longest2 = std::max(longest2, e2);
  }
  // A sliver thinner than the tolerance gives no usable contacts and is what Box2D rejects.
  if (area2 <= 0 || area2 / std::sqrt(longest2) < b2_linearSlop) return false;
  out.Set(hull.data(), static_cast<int32>(hull.size()));
  return true;
}

bool Box2DShapes::MakeCircle(b2Vec2 center, float radius, b2CircleShape& out) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) || radius <= 0)
    return false;
  out.m_p = center;
  out.m_radius = radius;
  return true;
}

}  // namespace platform
