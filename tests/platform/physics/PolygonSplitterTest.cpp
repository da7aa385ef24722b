#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/physics/PolygonSplitter.h"

using platform::PolygonSplitter;
using platform::Vector2;

namespace {

double Area(const std::vector<Vector2>& poly) {
  double a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return a * 0.5;
}

bool ConvexCcw(const std::vector<Vector2>& poly) {
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
  }
  return Area(poly) > 0;
}

std::vector<Vector2> Circle(int n, float r) {
  std::vector<Vector2> out;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    out.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
  }
  return out;
}

// The pentagram through the corners of a regular pentagon of radius 1.
std::vector<Vector2> Star() {
  std::vector<Vector2> out;
  for (int i = 0; i < 5; ++i) {
    const double a = std::numbers::pi / 2 + 2 * std::numbers::pi * (2 * i % 5) / 5;
    out.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
  }
  return out;
}

// Its filled outline: ten triangles from the centre to the outer and inner corners.
double StarArea() {
  const double outer = 1,
               inner = std::cos(2 * std::numbers::pi / 5) / std::cos(std::numbers::pi / 5);
  return 10 * 0.5 * outer * inner * std::sin(std::numbers::pi / 5);
}

struct SplitCase {
  std::string name;
  std::vector<Vector2> path;
  double area;  // expected covered area
};

}  // namespace

TEST(PolygonSplitterTest, PiecesAreConvexSmallAndCoverTheOutline) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<SplitCase> cases = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0},
      {"U shape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 5.0},
      {"24-gon", Circle(24, 1), 24 * 0.5 * std::sin(2 * std::numbers::pi / 24)},
      {"repeated, closing and collinear points",
       {{0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}},
       1.0},
      {"non-finite point dropped", {{0, 0}, {1, 0}, {nan, 3}, {1, 1}, {0, 1}}, 1.0},
      // Two squares touching at a corner, walked as one outline.
      {"self-touching", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, 2.0},
      // A bow tie: the crossing is found and both lobes are kept.
      {"self-crossing", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2.0},
      // A five-pointed star drawn in one stroke: every corner turns left, yet it is no pentagon.
      {"star", Star(), StarArea()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = PolygonSplitter::Split(c.path);
    ASSERT_FALSE(result.pieces.empty()) << result.problem;
    double total = 0;
    for (const auto& piece : result.pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(ConvexCcw(piece));
      total += Area(piece);
    }
    EXPECT_NEAR(total, c.area, 1e-4);
  }
}

TEST(PolygonSplitterTest, MergesTrianglesIntoFewPieces) {
  // A convex outline of up to 8 points stays one piece; a concave L of 4 triangles needs at
  // most 3 (2 with the best diagonal, which the tessellator does not always pick).
  EXPECT_EQ(PolygonSplitter::Split(Circle(8, 1)).pieces.size(), 1u);
  EXPECT_LE(PolygonSplitter::Split({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}).pieces.size(),
            3u);
  EXPECT_LE(PolygonSplitter::Split(Circle(24, 1)).pieces.size(), 4u);
}

TEST(PolygonSplitterTest, UnusablePathsGiveNoPiecesAndSayWhy) {
  const std::vector<std::vector<Vector2>> paths = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}},  // collinear
      {{0, 0}, {1, 0}, {0, 0}, {1, 0}},  // back and forth
      {{1, 1}, {1, 1}, {1, 1}},          // one point repeated
  };
  for (const auto& p : paths) {
    const auto result = PolygonSplitter::Split(p);
    EXPECT_TRUE(result.pieces.empty());
    EXPECT_FALSE(result.problem.empty());
  }
}

TEST(PolygonSplitterTest, SplitsWhileTheLibraryIsPreparedOnAThreadGiveTheSamePieces) {
  const std::vector<std::vector<Vector2>> outlines = {Star(), Circle(40, 2)};
  std::vector<std::vector<std::vector<Vector2>>> expected;
  for (const auto& outline : outlines) expected.push_back(PolygonSplitter::Split(outline).pieces);
  // Its thread splits its own outline while this one splits these.
  PolygonSplitter::PrepareAhead();
  PolygonSplitter::PrepareAhead();
  for (int round = 0; round < 50; ++round)
    for (size_t i = 0; i < outlines.size(); ++i) {
      const auto pieces = PolygonSplitter::Split(outlines[i]).pieces;
      ASSERT_EQ(pieces.size(), expected[i].size());
      for (size_t p = 0; p < pieces.size(); ++p) {
        ASSERT_EQ(pieces[p].size(), expected[i][p].size());
        for (size_t v = 0; v < pieces[p].size(); ++v) {
          ASSERT_EQ(pieces[p][v].x, expected[i][p][v].x);
          ASSERT_EQ(pieces[p][v].y, expected[i][p][v].y);
        }
      }
    }
}
