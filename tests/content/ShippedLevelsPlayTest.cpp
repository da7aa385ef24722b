// Every shipped level played through the real ready screen by `inkblade play-level`: its own
// hint sword wins it (most with all three stars), plain straight strokes through the hand lose
// most levels, and a replay of a stroke ends the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "play/LevelData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"
#include "support/ShippedLevels.h"

namespace {

using nlohmann::json;
using testing_support::BinaryResult;

int LevelCount() {
  testing_support::Harness h;
  return static_cast<int>(LevelData::Load()->levelData.size());
}

// The report of `play-level` for each (level, stroke argument) pair, a few plays at a time.
std::vector<json> Play(const std::vector<std::pair<int, std::string>>& plays) {
  std::vector<std::string> args;
  for (const auto& [level, stroke] : plays)
    args.push_back("play-level --level " + std::to_string(level + 1) + " --stroke " + stroke);
  const auto results = testing_support::RunBinaries(args);
  std::vector<json> reports;
  for (size_t n = 0; n < plays.size(); ++n) {
    const BinaryResult& r = results[n];
    EXPECT_EQ(r.status, 0) << "level " << plays[n].first + 1;
    EXPECT_EQ(r.lines.size(), 1u) << "level " << plays[n].first + 1;
    reports.push_back(r.lines.empty() ? json() : r.lines[0]);
  }
  return reports;
}

// Each of `levels` played with the same stroke argument.
std::vector<json> PlayEach(const std::vector<int>& levels, const std::string& stroke) {
  std::vector<std::pair<int, std::string>> plays;
  for (int level : levels) plays.emplace_back(level, stroke);
  return Play(plays);
}

std::vector<int> AllLevels() {
  std::vector<int> levels(static_cast<size_t>(LevelCount()));
  std::iota(levels.begin(), levels.end(), 0);
  return levels;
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
  ASSERT_GE(LevelCount(), 20);
  const auto levels = testing_support::LevelsToPlay();
  const auto reports = PlayEach(levels, "hint");
  int threeStars = 0;
  for (size_t n = 0; n < levels.size(); ++n) {
    const json& r = reports[n];
    EXPECT_EQ(r.value("success", false), true) << "level " << levels[n] + 1 << ": " << r.dump();
    threeStars += r.value("stars", 0) == 3;
  }
  EXPECT_GE(threeStars * 2, static_cast<int>(levels.size()))
      << threeStars << " of " << levels.size() << " with three stars";
}

// A lazy stroke: straight through the hand, vertical (the `stick`) or at another angle. How many
// levels it wins is a property of the whole table, measured by the normal build.
TEST(ShippedLevelsPlayTest, StraightStrokesThroughTheHandLoseMostLevels) {
#ifdef INKBLADE_SANITIZED
  GTEST_SKIP() << "a win rate over the whole table; the normal build measures it";
#endif
  const auto levels = AllLevels();
  const int count = static_cast<int>(levels.size());
  testing_support::Harness h;
  const auto sticks = PlayEach(levels, "stick");
  EXPECT_LE(Wins(sticks) * 10, count * 3) << "the stick wins " << Wins(sticks) << " levels";
  for (double degrees : {0.0, 30.0, 60.0, 120.0, 150.0}) {
    const auto reports = PlayEach(levels, StraightStroke(h, degrees));
    EXPECT_LE(Wins(reports) * 10, count * 3)
        << "a straight stroke at " << degrees << " degrees wins " << Wins(reports) << " levels";
  }
}

// The window's frame times vary; a run must not. Each level's hint is played headless at 1/60 s
// and with frames alternating between 1/30 and 1/144 s and a 0.25 s stall, from the finger's
// lift on (before it, the moment of drawing is the player's).
TEST(ShippedLevelsPlayTest, EveryLevelEndsTheSameAtIrregularFrameTimes) {
  const std::string irregular =
      "hint --run-frame-times 0.0333333,0.00694444,0.0333333,0.00694444,0.0333333,0.00694444,0.25";
  const auto levels = testing_support::LevelsToPlay();
  // Both plays of a level side by side, one level after another.
  std::vector<std::pair<int, std::string>> plays;
  for (int level : levels) {
    plays.emplace_back(level, "hint");
    plays.emplace_back(level, irregular);
  }
  const auto reports = Play(plays);
  for (size_t n = 0; n < levels.size(); ++n) {
    const json& steady = reports[2 * n];
    const json& varied = reports[2 * n + 1];
    for (const char* key : {"success", "reason", "stars", "targetsLeft", "hash"})
      EXPECT_EQ(varied.value(key, json()), steady.value(key, json()))
          << "level " << levels[n] + 1 << " " << key << ": " << varied.dump() << " vs "
          << steady.dump();
  }
}

TEST(ShippedLevelsPlayTest, TheSameStrokeReplaysToTheSameHash) {
  const auto levels = testing_support::LevelsToPlay();
  const auto first = PlayEach(levels, "hint");
  const auto second = PlayEach(levels, "hint");
  for (size_t n = 0; n < levels.size(); ++n)
    EXPECT_EQ(first[n].value("hash", ""), second[n].value("hash", "")) << "level " << levels[n] + 1;
}

}  // namespace
