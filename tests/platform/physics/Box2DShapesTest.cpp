/*
 * Checks which points and radii Box2DShapes turns into Box2D shapes and which it refuses by
 * returning false. Refusal has to come before Box2D sees the input, because its own checks end the
 * process.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/physics/Box2DShapes.h"

using platform::Box2DShapes;

// Each rejected case would abort the process inside Box2D's own checks if it got through.
TEST(Box2DShapesTest, AcceptsOnlyPolygonsBox2DCanTake) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string name;
    std::vector<b2Vec2> points;
    bool ok;
    int count;
  };
  // In the concave row (1, 0.5) lies inside the hull, so five points become four. In the joint row
  // (0.5, 0) lies on an edge, so four become three. Nine corners are too many because Box2D
  // polygons hold eight by default.
  const std::vector<Case> cases = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true, 3},
      {"concave input becomes its hull", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, true, 4},
      {"straight joint dropped", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}}, true, 3},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false, 0},
      {"two distinct points", {{0, 0}, {1, 0}, {1, 0.0001f}}, false, 0},
      {"tiny", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, false, 0},
      {"sliver", {{0, 0}, {10, 0}, {5, 0.001f}}, false, 0},
      {"infinite", {{0, 0}, {inf, 0}, {0, 1}}, false, 0},
      {"nine points of a circle",
       {{1, 0},
        {0.77f, 0.64f},
        {0.17f, 0.98f},
        {-0.5f, 0.87f},
        {-0.94f, 0.34f},
        {-0.94f, -0.34f},
        {-0.5f, -0.87f},
        {0.17f, -0.98f},
        {0.77f, -0.64f}},
       false,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b2PolygonShape shape;
    EXPECT_EQ(Box2DShapes::MakePolygon(c.points, shape), c.ok);
    // The vertex count is compared only for accepted input.
    if (c.ok) {
      EXPECT_EQ(shape.m_count, c.count);
    }
  }
}

TEST(Box2DShapesTest, CircleNeedsAPositiveFiniteRadius) {
  b2CircleShape c;
  EXPECT_TRUE(Box2DShapes::MakeCircle({0, 0}, 0.5f, c));
  EXPECT_FALSE(Box2DShapes::MakeCircle({0, 0}, 0, c));
  EXPECT_FALSE(Box2DShapes::MakeCircle({0, 0}, -1, c));
  // NaN needs a case of its own: it compares false with everything, so a test for radius <= 0
  // alone would let it through.
  EXPECT_FALSE(Box2DShapes::MakeCircle({0, 0}, std::numeric_limits<float>::quiet_NaN(), c));
}
