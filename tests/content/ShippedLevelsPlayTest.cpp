// Every shipped level played through the real ready screen by `inkblade play-level`: its own
// hint sword wins it (most with all three stars), plain straight strokes through the hand lose
// most levels, and a replay of a stroke ends the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "play/LevelData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

using nlohmann::json;
using testing_support::BinaryResult;
using testing_support::RunBinary;

int LevelCount() {
  testing_support::Harness h;
  return static_cast<int>(LevelData::Load()->levelData.size());
}

// The report of `play-level --level N` with each stroke, played a few at a time. Play n is of
// level `levelOf(n)` (n itself by default) with the stroke argument `stroke(n)`.
std::vector<json> PlayAll(
    int plays, const std::function<std::string(int n)>& stroke,
    const std::function<int(int n)>& levelOf = [](int n) { return n; }) {
  std::vector<json> reports(static_cast<size_t>(plays));
  constexpr int kAtOnce = 4;
  for (int first = 0; first < plays; first += kAtOnce) {
    std::vector<std::future<BinaryResult>> running;
    for (int n = first; n < std::min(plays, first + kAtOnce); ++n)
      running.push_back(std::async(std::launch::async, [level = levelOf(n), s = stroke(n)] {
        return RunBinary("play-level --level " + std::to_string(level + 1) + " --stroke " + s);
      }));
    for (int n = first; n < std::min(plays, first + kAtOnce); ++n) {
      const BinaryResult r = running[static_cast<size_t>(n - first)].get();
      EXPECT_EQ(r.status, 0) << "level " << levelOf(n) + 1;
      EXPECT_EQ(r.lines.size(), 1u) << "level " << levelOf(n) + 1;
      if (!r.lines.empty()) reports[static_cast<size_t>(n)] = r.lines[0];
    }
  }
  return reports;
}

int Wins(const std::vector<json>& reports) {
  return static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                        [](const json& r) { return r.value("success", false); }));
}

// A straight stroke through the hand's centre at `degrees` from the horizontal, from edge to
// edge of the drawing area (720 × 900 reference pixels, y 150 to 1050), into a file.
std::string StraightStroke(const testing_support::Harness& h, double degrees) {
  const double hx = 360, hy = 830, left = 4, right = 716, top = 154, bottom = 1046;
  const double dx = std::cos(degrees * M_PI / 180), dy = -std::sin(degrees * M_PI / 180);
  auto reach = [&](double sx, double sy) {
    double t = 1e9;
    if (sx > 1e-9) t = std::min(t, (right - hx) / sx);
    if (sx < -1e-9) t = std::min(t, (left - hx) / sx);
    if (sy > 1e-9) t = std::min(t, (bottom - hy) / sy);
    if (sy < -1e-9) t = std::min(t, (top - hy) / sy);
    return t;
  };
  const double back = reach(-dx, -dy), ahead = reach(dx, dy);
  const json points = {{hx - dx * back, hy - dy * back}, {hx + dx * ahead, hy + dy * ahead}};
  char name[64];
  std::snprintf(name, sizeof name, "straight_%03d.json", static_cast<int>(degrees));
  const auto file = (h.dataDir() / name).string();
  std::ofstream(file) << points.dump();
  return file;
}

TEST(ShippedLevelsPlayTest, EveryLevelIsWonWithItsHintSwordAndMostWithThreeStars) {
  const int levels = LevelCount();
  ASSERT_GE(levels, 20);
  const auto reports = PlayAll(levels, [](int) { return std::string("hint"); });
  int threeStars = 0;
  for (int n = 0; n < levels; ++n) {
    const json& r = reports[static_cast<size_t>(n)];
    EXPECT_EQ(r.value("success", false), true) << "level " << n + 1 << ": " << r.dump();
    threeStars += r.value("stars", 0) == 3;
  }
  EXPECT_GE(threeStars * 2, levels) << threeStars << " of " << levels << " with three stars";
}

// A lazy stroke: straight through the hand, vertical (the `stick`) or at another angle.
TEST(ShippedLevelsPlayTest, StraightStrokesThroughTheHandLoseMostLevels) {
  const int levels = LevelCount();
  testing_support::Harness h;
  const auto sticks = PlayAll(levels, [](int) { return std::string("stick"); });
  EXPECT_LE(Wins(sticks) * 10, levels * 3) << "the stick wins " << Wins(sticks) << " levels";
  for (double degrees : {0.0, 30.0, 60.0, 120.0, 150.0}) {
    const std::string file = StraightStroke(h, degrees);
    const auto reports = PlayAll(levels, [&](int) { return file; });
    EXPECT_LE(Wins(reports) * 10, levels * 3)
        << "a straight stroke at " << degrees << " degrees wins " << Wins(reports) << " levels";
  }
}

// The window's frame times vary; a run must not. Each level's hint is played headless at 1/60 s
// and with frames alternating between 1/30 and 1/144 s and a 0.25 s stall, from the finger's
// lift on (before it, the moment of drawing is the player's).
TEST(ShippedLevelsPlayTest, EveryLevelEndsTheSameAtIrregularFrameTimes) {
  const int levels = LevelCount();
  const std::string irregular =
      " --run-frame-times 0.0333333,0.00694444,0.0333333,0.00694444,0.0333333,0.00694444,0.25";
  // Both plays of a level side by side, one level after another.
  const auto reports = PlayAll(
      levels * 2, [&](int n) { return std::string("hint") + (n % 2 ? irregular : ""); },
      [](int n) { return n / 2; });
  for (int n = 0; n < levels; ++n) {
    const json& steady = reports[static_cast<size_t>(2 * n)];
    const json& varied = reports[static_cast<size_t>(2 * n + 1)];
    for (const char* key : {"success", "reason", "stars", "targetsLeft", "hash"})
      EXPECT_EQ(varied.value(key, json()), steady.value(key, json()))
          << "level " << n + 1 << " " << key << ": " << varied.dump() << " vs " << steady.dump();
  }
}

TEST(ShippedLevelsPlayTest, TheSameStrokeReplaysToTheSameHash) {
  const int levels = LevelCount();
  const auto first = PlayAll(levels, [](int) { return std::string("hint"); });
  const auto second = PlayAll(levels, [](int) { return std::string("hint"); });
  for (int n = 0; n < levels; ++n)
    EXPECT_EQ(first[static_cast<size_t>(n)].value("hash", ""),
              second[static_cast<size_t>(n)].value("hash", ""))
        << "level " << n + 1;
}

}  // namespace
