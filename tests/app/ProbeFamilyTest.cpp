/*
 * Tests the generated set of strokes used to probe a level. Make builds the strokes, and the tests
 * check that they are drawable, distinct, repeatable and varied in kind, while Simpler is checked
 * as the ordering that picks the plainest one. Points are relative to the hand, which sits at the
 * origin, so a helper measures how close a stroke passes to (0, 0).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/ProbeFamily.h"

namespace {

using app::Probe;
using app::ProbeFamily;

// Shortest distance from the origin to the stroke's segments. For (-10, 5) to (10, 5), `len2` is
// 400 and `t` is 200 / 400 = 0.5, so the nearest point is (0, 5) and the distance 5.
float DistanceToHand(const Probe& probe) {
  float best = 1e9f;
  for (size_t i = 1; i < probe.points.size(); ++i) {
    const auto a = probe.points[i - 1], b = probe.points[i];
    const auto ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping keeps the nearest point on the segment instead of its extension. Two equal points
    // give a zero length, which must not be divided by.
    const float t = len2 > 0 ? std::clamp(-(a.x * ab.x + a.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, platform::Vector2::Distance(a + ab * t, {0, 0}));
  }
  return best;
}

// Every probe is a stroke a player could draw on the ready screen: inside the drawing area,
// through the hand, with a name of its own; the family is the same on every call.
TEST(ProbeFamilyTest, EveryProbeIsADrawableStrokeThroughTheHand) {
  const auto probes = ProbeFamily::Make();
  ASSERT_EQ(static_cast<int>(probes.size()), ProbeFamily::kDefaultCount);
  std::set<std::string> names, kinds;
  for (const Probe& p : probes) {
    // `second` is false when the name is already in the set.
    EXPECT_TRUE(names.insert(p.name).second) << "two probes are called " << p.name;
    kinds.insert(p.kind);
    ASSERT_GE(p.points.size(), 2u) << p.name;
    EXPECT_GT(p.length, 100.0f) << p.name;
    EXPECT_LT(DistanceToHand(p), 25.0f) << p.name << " does not pass through the hand";
    for (const auto& q : p.points) {
      EXPECT_TRUE(q.x > ProbeFamily::kLeft && q.x < ProbeFamily::kRight) << p.name;
      EXPECT_TRUE(q.y > ProbeFamily::kTop && q.y < ProbeFamily::kBottom) << p.name;
    }
    EXPECT_EQ(p.straight, p.kind == "straight") << p.name;
  }
  // Comparing sets ignores order and repeats: each of these kinds must occur, and no other.
  EXPECT_EQ(kinds, (std::set<std::string>{"straight", "arc", "hook", "s-curve", "zigzag", "loop",
                                          "scribble"}));
  const auto again = ProbeFamily::Make();
  // Compared exactly, so a stroke that varied between calls would fail.
  for (size_t i = 0; i < probes.size(); ++i) EXPECT_EQ(again[i].points, probes[i].points);
}

TEST(ProbeFamilyTest, AnyCountGivesThatManyDistinctProbesAndFewerStillSpanTheKinds) {
  const int shaped = ProbeFamily::ShapedCount();
  // Besides two small counts, this tries one below, exactly at and well above ShapedCount.
  for (int count : {1, 12, shaped - 1, shaped, shaped + 30}) {
    const auto probes = ProbeFamily::Make(count);
    ASSERT_EQ(static_cast<int>(probes.size()), count);
    std::set<std::string> names;
    for (const Probe& p : probes) names.insert(p.name);
    EXPECT_EQ(static_cast<int>(names.size()), count) << count;
  }
  std::set<std::string> kinds;
  for (const Probe& p : ProbeFamily::Make(24)) kinds.insert(p.kind);
  // Even 24 strokes must cover at least five of the seven kinds, so a smaller count cannot simply
  // take the first kinds in turn.
  EXPECT_GE(kinds.size(), 5u);
}

TEST(ProbeFamilyTest, StraightShortStrokesAreTheSimplest) {
  const auto probes = ProbeFamily::Make();
  // Simpler serves as the less-than, so the minimum is the simplest stroke.
  const auto simplest = std::min_element(probes.begin(), probes.end(), ProbeFamily::Simpler);
  EXPECT_TRUE(simplest->straight);
  EXPECT_NEAR(simplest->length, 160.0f, 1.0f);
  const auto loop =
      std::find_if(probes.begin(), probes.end(), [](const Probe& p) { return p.kind == "loop"; });
  // Without a loop in the family the dereferences below would be invalid.
  ASSERT_NE(loop, probes.end());
  EXPECT_TRUE(ProbeFamily::Simpler(*simplest, *loop));
  // Asked in reverse as well, since a comparison that returned true for both orders would not be a
  // valid ordering for min_element.
  EXPECT_FALSE(ProbeFamily::Simpler(*loop, *simplest));
}

}  // namespace
