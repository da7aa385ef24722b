#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "StripFixture.h"
#include "play/WeaponOutline.h"

namespace {

using platform::Vector2;

struct Box {
  float minX, minY, maxX, maxY;
};
Box Bounds(const std::vector<Vector2>& poly) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto p : poly) {
    b.minX = std::min(b.minX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxX = std::max(b.maxX, p.x);
    b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

TEST(WeaponOutlineTest, AStraightLineGivesARectangleOfTheLinesWidth) {
  const auto strip = StripFixture::Around({{0, 0}, {0, 1}}, 0.05f);
  ASSERT_EQ(strip.vertices.size(), 4u);
  ASSERT_EQ(strip.triangles.size(), 6u);
  EXPECT_EQ(WeaponOutline::Boundary(strip.vertices, strip.triangles).size(), 4u);

  const auto path = WeaponOutline::FromStrip(strip.vertices, strip.triangles, {});
  ASSERT_EQ(path.size(), 4u);
  const Box b = Bounds(path);
  EXPECT_NEAR(b.minX, -0.025f, 1e-6f);
  EXPECT_NEAR(b.maxX, 0.025f, 1e-6f);
  EXPECT_NEAR(b.minY, 0.0f, 1e-6f);
  EXPECT_NEAR(b.maxY, 1.0f, 1e-6f);
  EXPECT_NEAR(SignedArea(path), 0.05f, 1e-5f);
}

TEST(WeaponOutlineTest, ASelfCrossingStrokeGivesOneOuterPolygonWithoutTheOverlap) {
  // A loop: up, right, down and back across the first leg, closing a hole in the middle.
  const std::vector<Vector2> stroke{{0, -0.5f}, {0, 1}, {1, 1}, {1, 0}, {-0.5f, 0}};
  const auto strip = StripFixture::Around(stroke, 0.05f);
  const auto boundary = WeaponOutline::Boundary(strip.vertices, strip.triangles);
  const auto path = WeaponOutline::Union(boundary, {});
  ASSERT_GE(path.size(), 4u);
  // The outer outline (counter-clockwise), not the hole inside the loop.
  EXPECT_GT(SignedArea(path), 0.0f);
  const Box b = Bounds(path);
  EXPECT_NEAR(b.minX, -0.5f, 1e-3f);
  EXPECT_NEAR(b.maxX, 1.02f, 1e-2f);
  EXPECT_NEAR(b.minY, -0.5f, 1e-3f);
  EXPECT_NEAR(b.maxY, 1.02f, 1e-2f);
  // The union removed the crossing: its outer ring encloses the strip and the hole, which is
  // more than the strip's own area but without the crossing counted twice.
  const float stripArea = 0.05f * (1.5f + 1.0f + 1.0f + 1.5f);
  EXPECT_GT(SignedArea(path), stripArea);
}

TEST(WeaponOutlineTest, TheOffsetIsAddedOnTheWayInAndKeptOnTheWayOut) {
  const auto strip = StripFixture::Around({{0, 0}, {1, 0}}, 0.05f);
  const Box b = Bounds(WeaponOutline::FromStrip(strip.vertices, strip.triangles, {2, -1}));
  EXPECT_NEAR(b.minX, 2.0f, 1e-6f);
  EXPECT_NEAR(b.maxX, 3.0f, 1e-6f);
  EXPECT_NEAR(b.minY, -1.025f, 1e-6f);
}

TEST(WeaponOutlineTest, PointsAreTruncatedTowardsZeroInSinglePrecision) {
  // 0.12345678 × 10^7 in single precision is 1234567.8, stored as 1234567.
  const float x = 0.12345678f, y = -0.12345678f;
  const auto path = WeaponOutline::Union({{0, 0}, {x, 0}, {x, y}, {0, y}}, {});
  ASSERT_EQ(path.size(), 4u);
  const Box b = Bounds(path);
  EXPECT_EQ(b.maxX, static_cast<float>(1234567) * 0.0000001f);
  EXPECT_EQ(b.minY, static_cast<float>(-1234567) * 0.0000001f);
}

TEST(WeaponOutlineTest, ADegenerateOrUnconvertibleOutlineGivesNoPath) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<Vector2>> cases{
      {},
      {{1, 1}, {1, 1}, {1, 1}, {1, 1}},  // a line of two equal points bakes to one spot
      {{0, 0}, {1, 0}, {2, 0}},          // no width
      {{0, 0}, {inf, 0}, {0, 1}},
      {{0, 0}, {nan, 0}, {0, 1}},
      {{0, 0}, {1e13f, 0}, {0, 1}},  // beyond the clipper's range once scaled
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_TRUE(WeaponOutline::Union(cases[i], {}).empty()) << "case " << i;
}

TEST(WeaponOutlineTest, BoundaryStopsAtIndicesOutsideTheMesh) {
  const std::vector<Vector2> vertices{{0, 0}, {1, 0}, {1, 1}};
  EXPECT_EQ(WeaponOutline::Boundary(vertices, {0, 1, 2}).size(), 3u);
  EXPECT_TRUE(WeaponOutline::Boundary(vertices, {7, 8, 9}).empty());
}

}  // namespace
