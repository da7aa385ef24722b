/*
 * Runs tables of polygons and circles through ShapeCheck, which decides what may become a Box2D
 * shape. An accepted polygon comes back as a convex hull in the output vector, so it can have
 * fewer corners than the input has points; a rejected one gives false and no corners.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/physics/ShapeCheck.h"

using platform::ShapeCheck;
using platform::Vector2;

// Each rejected case would abort the process inside Box2D's own checks if it got through.
TEST(ShapeCheckTest, AcceptsOnlyPolygonsBox2DCanTake) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string name;
    std::vector<Vector2> points;
    size_t corners;  // 0: rejected
  };
  // Welding: (1, 0) and (1.001, 0.001) lie about 0.0014 apart and count as one corner, so four
  // points leave three. The nine-cornered outline is convex and still refused, since Box2D takes
  // at most eight vertices by default.
  const std::vector<Case> cases = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 3},
      {"concave input becomes its hull", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, 4},
      {"straight joint dropped", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}}, 3},
      {"near duplicates welded", {{0, 0}, {1, 0}, {1.001f, 0.001f}, {0, 1}}, 3},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0},
      {"two distinct points", {{0, 0}, {1, 0}, {1, 0.0001f}}, 0},
      {"tiny", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0},
      {"sliver", {{0, 0}, {10, 0}, {5, 0.001f}}, 0},
      {"infinite", {{0, 0}, {inf, 0}, {0, 1}}, 0},
      {"huge (its area overflows a float)", {{0, 0}, {1e30f, 0}, {0, 1e30f}}, 0},
      {"far away", {{2e5f, 0}, {2e5f + 1, 0}, {2e5f, 1}}, 0},
      {"nine corners",
       {{1, 0},
        {0.77f, 0.64f},
        {0.17f, 0.98f},
        {-0.5f, 0.87f},
        {-0.94f, 0.34f},
        {-0.94f, -0.34f},
        {-0.5f, -0.87f},
        {0.17f, -0.98f},
        {0.77f, -0.64f}},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector2> hull;
    EXPECT_EQ(ShapeCheck::ConvexPolygon(c.points, hull), c.corners > 0);
    EXPECT_EQ(hull.size(), c.corners);
    for (size_t i = 0; i < hull.size(); ++i) {
      const Vector2 a = hull[i], b = hull[(i + 1) % hull.size()], d = hull[(i + 2) % hull.size()];
      // The cross product of neighbouring edges must be strictly positive, so a leftover straight
      // joint fails too: (0, 0), (0.5, 0), (1, 0) gives 0.
      EXPECT_GT((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), 0)
          << "not counter-clockwise";
    }
  }
}

TEST(ShapeCheckTest, CircleNeedsAPositiveFiniteRadius) {
  EXPECT_TRUE(ShapeCheck::Circle({0, 0}, 0.5f));
  EXPECT_FALSE(ShapeCheck::Circle({0, 0}, 0));
  EXPECT_FALSE(ShapeCheck::Circle({0, 0}, -1));
  EXPECT_FALSE(ShapeCheck::Circle({0, 0}, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(ShapeCheck::Circle({std::numeric_limits<float>::infinity(), 0}, 1));
  // 1e30 is finite, so this centre and the radius below are refused for their magnitude alone.
  EXPECT_FALSE(ShapeCheck::Circle({1e30f, 0}, 1));
  EXPECT_FALSE(ShapeCheck::Circle({0, 0}, 1e30f));
}
