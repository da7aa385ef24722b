#include <gtest/gtest.h>

#include "StripFixture.h"
#include "play/EdgeHelpers.h"

namespace {

using Edge = EdgeHelpers::Edge;
using Edges = std::vector<Edge>;

TEST(EdgeHelpersTest, GetEdgesWalksEachTriangleInOrder) {
  EXPECT_EQ(EdgeHelpers::GetEdges({0, 1, 2, 2, 1, 3}),
            (Edges{{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {2, 1, 3}, {1, 3, 3}, {3, 2, 3}}));
  // An index list cut inside a triangle yields the whole triangles only.
  EXPECT_EQ(EdgeHelpers::GetEdges({0, 1, 2, 3, 4}).size(), 3u);
  EXPECT_TRUE(EdgeHelpers::GetEdges({}).empty());
}

TEST(EdgeHelpersTest, FindBoundaryDropsSharedEdgesAndKeepsTheOrder) {
  // A quad of two triangles shares 1-2.
  const Edges quad = EdgeHelpers::GetEdges({0, 1, 2, 2, 1, 3});
  EXPECT_EQ(EdgeHelpers::FindBoundary(quad), (Edges{{0, 1, 0}, {2, 0, 0}, {1, 3, 3}, {3, 2, 3}}));

  // A shared pair side by side at the end of the list, and one far apart.
  EXPECT_EQ(EdgeHelpers::FindBoundary(Edges{{5, 6, 0}, {1, 2, 0}, {2, 1, 3}}), (Edges{{5, 6, 0}}));
  EXPECT_EQ(EdgeHelpers::FindBoundary(Edges{{2, 1, 0}, {7, 8, 0}, {1, 2, 3}, {8, 9, 3}}),
            (Edges{{7, 8, 0}, {8, 9, 3}}));
  // Edges walked the same way twice are not a shared pair.
  EXPECT_EQ(EdgeHelpers::FindBoundary(Edges{{1, 2, 0}, {1, 2, 3}}).size(), 2u);
}

TEST(EdgeHelpersTest, SortEdgesChainsTheLoopFromTheFirstEdge) {
  EXPECT_EQ(EdgeHelpers::SortEdges(Edges{{0, 1, 0}, {2, 0, 0}, {1, 3, 3}, {3, 2, 3}}),
            (Edges{{0, 1, 0}, {1, 3, 3}, {3, 2, 3}, {2, 0, 0}}));
  // Already chained: nothing moves.
  const Edges chained{{4, 5, 0}, {5, 6, 0}, {6, 4, 0}};
  EXPECT_EQ(EdgeHelpers::SortEdges(chained), chained);
  // No successor for an edge: the search goes on with the next one.
  EXPECT_EQ(EdgeHelpers::SortEdges(Edges{{0, 1, 0}, {7, 8, 0}, {8, 9, 0}, {1, 2, 0}}),
            (Edges{{0, 1, 0}, {1, 2, 0}, {8, 9, 0}, {7, 8, 0}}));
}

TEST(EdgeHelpersTest, AStripsBoundaryPassesEveryVertexOnce) {
  const auto strip = StripFixture::Around({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 3}}, 0.05f);
  const Edges loop =
      EdgeHelpers::SortEdges(EdgeHelpers::FindBoundary(EdgeHelpers::GetEdges(strip.triangles)));
  ASSERT_EQ(loop.size(), strip.vertices.size());
  std::vector<int> seen(strip.vertices.size(), 0);
  for (size_t i = 0; i < loop.size(); ++i) {
    EXPECT_EQ(loop[i].v2, loop[(i + 1) % loop.size()].v1) << "edge " << i;
    ++seen[static_cast<size_t>(loop[i].v1)];
  }
  EXPECT_EQ(seen, std::vector<int>(strip.vertices.size(), 1));
}

}  // namespace
