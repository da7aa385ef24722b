#pragma once

#include <cmath>
#include <vector>

#include "platform/core/Vector2.h"

// A strip of two vertices per point around a polyline, the shape a baked line has: vertex 2i on
// the left of point i, 2i + 1 on its right, two triangles per segment.
struct StripFixture {
  std::vector<platform::Vector2> vertices;
  std::vector<int> triangles;

  static StripFixture Around(const std::vector<platform::Vector2>& points, float width) {
    StripFixture s;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
      const platform::Vector2 prev = points[i > 0 ? i - 1 : i];
      const platform::Vector2 next = points[i + 1 < n ? i + 1 : i];
      const platform::Vector2 d = (next - prev).normalized();
      const platform::Vector2 left{-d.y * width * 0.5f, d.x * width * 0.5f};
      s.vertices.push_back(points[i] + left);
      s.vertices.push_back(points[i] - left);
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
      const int a = 2 * i;
      s.triangles.insert(s.triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    return s;
  }
};

// The signed area of a closed polygon (positive counter-clockwise).
inline float SignedArea(const std::vector<platform::Vector2>& poly) {
  double a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto& p = poly[i];
    const auto& q = poly[(i + 1) % poly.size()];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a * 0.5);
}
