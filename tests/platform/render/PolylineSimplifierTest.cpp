// The simplifier grown point by point keeps exactly the points the whole-line simplification
// keeps, whatever the line's shape.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/render/PolylineSimplifier.h"

using namespace platform;

namespace {

// A line of `n` points, each drawn from the step before it.
std::vector<Vector2> Walk(int n, const std::function<Vector2(int, Vector2)>& next) {
  std::vector<Vector2> points;
  Vector2 p{0.1f, -0.2f};
  // Point 0 is fixed and `next(i, p)` makes point i + 1. `next` also runs once after the last
  // point, its result dropped, so a shape that draws random numbers uses up one round more than it
  // shows and shifts what later cases get.
  for (int i = 0; i < n; ++i) {
    points.push_back(p);
    p = next(i, p);
  }
  return points;
}

TEST(PolylineSimplifierTest, KeepsWhatTheWholeLineSimplificationKeeps) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-1.0f, 1.0f);
  const float unit = 1.0f / 512.0f;  // one finger pixel in weapon-line units
  struct Case {
    const char* what;
    std::vector<Vector2> points;
  };
  const std::vector<Case> cases = {
      {"zig-zag of 3,601 points, one per pixel",
       Walk(3601,
            [&](int i, Vector2 p) {
              // (±0.96, 0.28) has length one, as 0.9216 + 0.0784 = 1, so each step is one finger
              // pixel. The sign flips every 300 steps: 3,600 steps make 12 straight legs.
              const Vector2 d = Vector2{(i / 300) % 2 ? -0.96f : 0.96f, 0.28f}.normalized();
              return p + d * unit;
            })},
      {"random walk", Walk(2500,
                           [&](int, Vector2 p) {
                             return p + Vector2{jitter(rng), jitter(rng)} * unit * 3;
                           })},
      {"spiral", Walk(2000,
                      [&](int i, Vector2) {
                        const float a = static_cast<float>(i) * 0.01f;
                        return Vector2{std::cos(a), std::sin(a)} * (0.02f + a * 0.05f);
                      })},
      {"a loop back to its start",
       Walk(1200,
            [&](int i, Vector2) {
              // i + 1 is the index of the point being made. The last of the 1,200 points has index
              // 1199 and so a full turn, where the sine and 1 - cos are zero again: it lands, up
              // to rounding, on the fixed start.
              const float a = static_cast<float>(i + 1) * 6.2831853f / 1199.0f;
              return Vector2{0.1f + 0.3f * std::sin(a), -0.2f + 0.3f * (1 - std::cos(a))};
            })},
      {"straight with noise near the tolerance",
       Walk(1500,
            [&](int i, Vector2) {
              return Vector2{static_cast<float>(i) * unit, 0.0049f * jitter(rng)};
            })},
      {"ties: a square wave whose crests are all as far",
       Walk(1600,
            [&](int i, Vector2) {
              // Runs of 40 points share one height, so many are equally far from a level line. The
              // indices are compared exactly, so both sides must choose the same one among equals.
              return Vector2{static_cast<float>(i) * unit, (i / 40) % 2 ? 0.05f : 0.0f};
            })},
      {"still finger: the same point again and again",
       Walk(700, [&](int, Vector2 p) { return p; })},
      {"far from the origin", Walk(900,
                                   [&](int i, Vector2 p) {
                                     // Each step adds about 1.95 in x, so the line ends near
                                     // 1,756, where a float is much coarser than near zero.
                                     return p + Vector2{1000.0f, (i % 50) * 0.01f} * unit;
                                   })},
      {"two points", Walk(2,
                          [&](int, Vector2 p) {
                            return p + Vector2{1, 1};
                          })},
      {"a point not finite", Walk(300,
                                  [&](int i, Vector2 p) {
                                    // Once x is NaN it stays so, since NaN plus a step is NaN:
                                    // points 151 to 299 all have it. Only indices are compared
                                    // below, so the comparison itself still works.
                                    return i == 150 ? Vector2{NAN, 0} : p + Vector2{unit, 0};
                                  })},
  };
  PolylineSimplifier simplifier;
  std::vector<int> kept;
  for (const Case& c : cases) {
    // One simplifier for every case: what a previous line left must not matter.
    simplifier.Clear();
    for (const Vector2& p : c.points) simplifier.Add(p);
    // The line is added once and simplified three times, finer and then coarser, so nothing
    // measured for one tolerance may leak into the next. `kept` still holds the last answer, so
    // each call has to replace it.
    for (float tolerance : {0.005f, 0.0005f, 0.05f}) {
      simplifier.SimplifyIndices(tolerance, kept);
      EXPECT_EQ(kept, LineRenderer::SimplifyIndices(c.points, tolerance))
          << c.what << " at " << tolerance;
    }
  }
}

TEST(PolylineSimplifierTest, AGrowingLineIsSimplifiedAsTheWholeOfItAtEveryLength) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> turn(-0.3f, 0.3f);
  PolylineSimplifier simplifier;
  std::vector<Vector2> points;
  std::vector<int> kept;
  float heading = 0;
  Vector2 p;
  for (int i = 0; i < 1400; ++i) {
    points.push_back(p);
    simplifier.Add(p);
    heading += turn(rng);
    p += Vector2{std::cos(heading), std::sin(heading)} * 0.004f;
    // Checks lengths 1, 98, 195 and so on, then the full 1,400, which steps of 97 would miss. The
    // simplifier is not cleared in between, so it grows on after being simplified.
    if (i % 97 == 0 || i == 1399) {
      simplifier.SimplifyIndices(0.005f, kept);
      ASSERT_EQ(kept, LineRenderer::SimplifyIndices(points, 0.005f)) << "at " << points.size();
    }
  }
}

}  // namespace

// Simplified after every point, as the drawing area does it, with the tolerance changed now
// and then and the line started again: what earlier simplifications measured is reused only
// where it still holds.
TEST(PolylineSimplifierTest, SimplifyingAfterEveryPointKeepsWhatTheWholeLineKeeps) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> turn(-0.5f, 0.5f);
  const float unit = 1.0f / 512.0f;
  struct Case {
    const char* what;
    std::vector<Vector2> points;
  };
  float heading = 0;
  const std::vector<Case> cases = {
      {"zig-zag",
       Walk(900,
            [&](int i, Vector2 p) {
              const Vector2 d = Vector2{(i / 120) % 2 ? -0.96f : 0.96f, 0.28f}.normalized();
              return p + d * unit;
            })},
      {"wandering", Walk(900,
                         [&](int, Vector2 p) {
                           heading += turn(rng);
                           return p + Vector2{std::cos(heading), std::sin(heading)} * unit * 2;
                         })},
  };
  PolylineSimplifier simplifier;
  std::vector<int> kept;
  for (const Case& c : cases) {
    simplifier.Clear();
    std::vector<Vector2> drawn;
    for (size_t i = 0; i < c.points.size(); ++i) {
      drawn.push_back(c.points[i]);
      simplifier.Add(c.points[i]);
      // Blocks of 150 points take turns at 0.005 and 0.002. The last block, points 750 to 899,
      // uses 0.002, so the query at 0.005 after the loop changes the tolerance without adding a
      // point.
      const float tolerance = (i / 150) % 2 ? 0.002f : 0.005f;
      simplifier.SimplifyIndices(tolerance, kept);
      ASSERT_EQ(kept, LineRenderer::SimplifyIndices(drawn, tolerance))
          << c.what << " at " << drawn.size() << " points";
    }
    // Asked again with nothing added: the same points.
    simplifier.SimplifyIndices(0.005f, kept);
    EXPECT_EQ(kept, LineRenderer::SimplifyIndices(drawn, 0.005f)) << c.what;
  }
}
