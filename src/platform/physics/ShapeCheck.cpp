#include "platform/physics/ShapeCheck.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct P {
  double x, y;
};

double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Dist2(P a, P b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

}  // namespace

float ShapeCheck::Tolerance() { return b2_linearSlop; }

bool ShapeCheck::InRange(Vector2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
         std::fabs(p.y) <= kMaxCoordinate;
}

bool ShapeCheck::ConvexPolygon(const std::vector<Vector2>& points, std::vector<Vector2>& hull) {
  hull.clear();
  // Weld points closer than the tolerance (Box2D welds at half of it).
  const double tol = b2_linearSlop;
  const double weld2 = tol * tol;
  // Kept from call to call: every collider piece passes through here.
  thread_local std::vector<P> pts, h;
  pts.clear();
  for (const Vector2& v : points) {
    if (!InRange(v)) return false;
    const P p{v.x, v.y};
    if (std::none_of(pts.begin(), pts.end(), [&](P q) { return Dist2(p, q) < weld2; }))
      pts.push_back(p);
  }
  if (pts.size() < 3) return false;
  // Monotone-chain convex hull, counter-clockwise, keeping only strict turns.
  std::sort(pts.begin(), pts.end(),
            [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  h.assign(pts.size() * 2, P{});
  size_t k = 0;
  auto turnsLeft = [](P a, P b, P c) {
    return Cross(a, b, c) > 1e-6 * std::sqrt(Dist2(a, b) * Dist2(b, c));
  };
  for (const P& p : pts) {
    while (k >= 2 && !turnsLeft(h[k - 2], h[k - 1], p)) --k;
    h[k++] = p;
  }
  const size_t lower = k + 1;
  for (size_t i = pts.size() - 1; i-- > 0;) {
    while (k >= lower && !turnsLeft(h[k - 2], h[k - 1], pts[i])) --k;
    h[k++] = pts[i];
  }
  h.resize(k > 0 ? k - 1 : 0);
  if (h.size() < 3 || h.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  double area2 = 0, longest2 = 0;
  for (size_t i = 0; i < h.size(); ++i) {
    const double e2 = Dist2(h[i], h[(i + 1) % h.size()]);
    if (e2 < weld2) return false;
    longest2 = std::max(longest2, e2);
    area2 += Cross(h[0], h[i], h[(i + 1) % h.size()]);
  }
  // A sliver thinner than the tolerance gives no usable contacts; near zero area Box2D aborts.
  if (area2 <= 0 || area2 / std::sqrt(longest2) < tol) return false;
  for (const P& p : h) hull.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  return true;
}

bool ShapeCheck::Circle(Vector2 center, float radius) {
  return InRange(center) && std::isfinite(radius) && radius > 0 && radius <= kMaxCoordinate;
}

}  // namespace platform
