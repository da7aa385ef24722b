// The level sketch behind the drawing area is a picture only: every shipped level played with
// its hint sword ends the same way, to the same final poses, with the sketch on and off.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/BinaryRun.h"
#include "support/Harness.h"
#include "support/ShippedLevels.h"

namespace {

using nlohmann::json;
using testing_support::BinaryResult;

TEST(LevelSketchOutcomeTest, EveryLevelEndsTheSameWithTheSketchOnAndOff) {
  const auto levels = testing_support::LevelsToPlay();  // before this test's own harness
  testing_support::Harness h;
  json settings = json::parse(std::ifstream(std::string(INKBLADE_CONTENT_DIR) + "/settings.json"));
  ASSERT_TRUE(settings.value("ready_level_sketch", false)) << "the sketch ships switched on";
  settings["ready_level_sketch"] = false;
  const std::string off = (h.dataDir() / "settings_no_sketch.json").string();
  std::ofstream(off) << settings.dump();

  // Both runs of a level side by side.
  std::vector<std::string> args;
  for (int level : levels) {
    const std::string play = "play-level --level " + std::to_string(level + 1) + " --stroke hint";
    args.push_back(play);
    args.push_back(play + " --settings " + off);
  }
  const auto results = testing_support::RunBinaries(args);
  for (size_t n = 0; n < levels.size(); ++n) {
    const BinaryResult &a = results[2 * n], &b = results[2 * n + 1];
    const int level = levels[n] + 1;
    ASSERT_EQ(a.lines.size(), 1u) << "level " << level;
    ASSERT_EQ(b.lines.size(), 1u) << "level " << level;
    for (const char* field : {"hash", "reason", "stars", "targetsLeft", "frames"})
      EXPECT_EQ(a.lines[0][field], b.lines[0][field]) << "level " << level << " " << field;
  }
}

}  // namespace
