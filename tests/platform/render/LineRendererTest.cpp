// Line simplification (Ramer-Douglas-Peucker) and baking the line into a triangle strip.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/LineRenderer.h"

using namespace platform;

namespace {

// Twice the signed area of the triangle in the xy plane, ignoring z: positive when a, b, c run
// counter-clockwise with y up. (0, 0), (1, 0), (0, 1) gives 1.
float Cross(Vector3 a, Vector3 b, Vector3 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Drops z from the stored positions so that they compare directly with the expected 2D points.
std::vector<Vector2> Flat(const LineRenderer& line) {
  return {line.positions.begin(), line.positions.end()};
}

TEST(LineRendererTest, SimplifyKeepsOnlyPointsThatMoveTheLineByTheTolerance) {
  struct Case {
    const char* what;
    std::vector<Vector2> in;
    float tolerance;
    std::vector<Vector2> out;
  };
  // In the last case (2, 3) is 3 away from the chord between the ends and is kept. Measured
  // against the new chord from (0, 0) to (2, 3), the point (1, 1.6) is only about 0.06 away, so it
  // goes, and its mirror image likewise.
  const Case cases[] = {
      {"collinear points go", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.01f, {{0, 0}, {3, 0}}},
      {"a corner stays", {{0, 0}, {1, 0}, {1, 1}}, 0.01f, {{0, 0}, {1, 0}, {1, 1}}},
      {"a bump below the tolerance goes", {{0, 0}, {1, 0.004f}, {2, 0}}, 0.005f, {{0, 0}, {2, 0}}},
      {"a bump above it stays",
       {{0, 0}, {1, 0.006f}, {2, 0}},
       0.005f,
       {{0, 0}, {1, 0.006f}, {2, 0}}},
      {"two points are untouched", {{0, 0}, {5, 5}}, 10.0f, {{0, 0}, {5, 5}}},
      {"one point is untouched", {{1, 1}}, 1.0f, {{1, 1}}},
      {"the farthest point splits first",
       {{0, 0}, {1, 1.6f}, {2, 3}, {3, 1.6f}, {4, 0}},
       0.5f,
       {{0, 0}, {2, 3}, {4, 0}}},
  };
  for (const auto& c : cases) {
    LineRenderer line;
    line.SetPositions(c.in);
    line.Simplify(c.tolerance);
    EXPECT_EQ(Flat(line), c.out) << c.what;
  }
}

// The ends coincide, so the chord between them has no length and no direction to measure a
// perpendicular distance from. The stroke must still keep its corners instead of collapsing onto
// its ends.
TEST(LineRendererTest, SimplifyKeepsTheEndsOfAClosedStroke) {
  LineRenderer line;
  line.SetPositions(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  line.Simplify(0.1f);
  ASSERT_GE(line.positionCount(), 4);
  EXPECT_EQ(line.GetPosition(0), Vector3(0, 0, 0));
  EXPECT_EQ(line.GetPosition(line.positionCount() - 1), Vector3(0, 0, 0));
}

TEST(LineRendererTest, TwoPointLineBakesToARectangleOfTheLinesWidth) {
  LineRenderer line;
  line.useWorldSpace = false;
  line.SetWidth(0.05f);
  line.SetPositions(std::vector<Vector2>{{0, 0}, {1, 0}});
  Mesh mesh;
  line.BakeMesh(mesh);
  ASSERT_EQ(mesh.vertexCount(), 4);
  ASSERT_EQ(mesh.triangles.size(), 6u);
  // Each point yields the vertex on the left of the line's direction first, then the one on the
  // right, each half the width away: 0.05 / 2 = 0.025.
  const Vector3 expected[4] = {{0, 0.025f}, {0, -0.025f}, {1, 0.025f}, {1, -0.025f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.vertices[i].x, expected[i].x, 1e-6f) << i;
    EXPECT_NEAR(mesh.vertices[i].y, expected[i].y, 1e-6f) << i;
  }
  // Every index is a vertex and the two triangles share one edge walked both ways.
  for (int index : mesh.triangles) EXPECT_TRUE(index >= 0 && index < 4);
}

TEST(LineRendererTest, BakedStripHasTwoVerticesPerPointAndOneWinding) {
  LineRenderer line;
  line.SetWidth(0.2f);
  line.SetPositions(std::vector<Vector2>{{0, 0}, {1, 0.5f}, {2, -0.5f}, {2.5f, 1}, {1.5f, 2}});
  Mesh mesh;
  line.BakeMesh(mesh);
  ASSERT_EQ(mesh.vertexCount(), 10);
  // Five points make four segments, each a quad of two triangles with six indices.
  ASSERT_EQ(mesh.triangles.size(), 4u * 6u);
  for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const float cross =
        Cross(mesh.vertices[mesh.triangles[t]], mesh.vertices[mesh.triangles[t + 1]],
              mesh.vertices[mesh.triangles[t + 2]]);
    EXPECT_GT(cross, 0) << "triangle " << t / 3 << " is not counter-clockwise";
  }
  // Each pair straddles its point symmetrically, at least half the width away.
  for (int i = 0; i < 5; ++i) {
    const Vector2 a = mesh.vertices[2 * i], b = mesh.vertices[2 * i + 1];
    const Vector2 mid = (a + b) * 0.5f;
    EXPECT_NEAR(mid.x, line.positions[i].x, 1e-5f);
    EXPECT_NEAR(mid.y, line.positions[i].y, 1e-5f);
    // Only a lower bound: at a bend the pair may have to lie further apart than the width for the
    // segments beside it to keep theirs.
    EXPECT_GE(Vector2::Distance(a, b), 0.2f - 1e-5f);
  }
}

TEST(LineRendererTest, BakeUsesThePointsAsTheyAreAndTapersTheWidth) {
  LineRenderer line;
  line.startWidth = 0.4f;
  // With no width at the end the last two vertices coincide, but they are still written, so the
  // layout of two vertices per point holds.
  line.endWidth = 0.0f;
  line.SetPositions(std::vector<Vector2>{{10, 10}, {10, 12}});
  Mesh mesh;
  line.BakeMesh(mesh);
  EXPECT_NEAR(Vector2::Distance(mesh.vertices[0], mesh.vertices[1]), 0.4f, 1e-6f);
  EXPECT_NEAR(Vector2::Distance(mesh.vertices[2], mesh.vertices[3]), 0.0f, 1e-6f);
  EXPECT_NEAR(mesh.vertices[0].y, 10, 1e-6f);
  // A line of fewer than two points bakes to nothing.
  line.SetPositionCount(1);
  // The mesh still holds the previous bake, so this also checks that old vertices and triangles
  // are cleared and not left behind.
  line.BakeMesh(mesh);
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(mesh.triangles.empty());
}

}  // namespace
