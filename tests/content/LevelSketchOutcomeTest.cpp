// The level sketch behind the drawing area is a picture only: every shipped level played with
// its hint sword ends the same way, to the same final poses, with the sketch on and off.

#include <gtest/gtest.h>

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

TEST(LevelSketchOutcomeTest, EveryLevelEndsTheSameWithTheSketchOnAndOff) {
  testing_support::Harness h;
  const int levels = static_cast<int>(LevelData::Load()->levelData.size());
  ASSERT_GT(levels, 0);
  json settings = json::parse(std::ifstream(std::string(INKBLADE_CONTENT_DIR) + "/settings.json"));
  ASSERT_TRUE(settings.value("ready_level_sketch", false)) << "the sketch ships switched on";
  settings["ready_level_sketch"] = false;
  const std::string off = (h.dataDir() / "settings_no_sketch.json").string();
  std::ofstream(off) << settings.dump();

  // Both runs of a level side by side, two levels at a time.
  constexpr int kAtOnce = 2;
  for (int first = 0; first < levels; first += kAtOnce) {
    std::vector<std::future<BinaryResult>> on, without;
    for (int n = first; n < std::min(levels, first + kAtOnce); ++n) {
      const std::string args = "play-level --level " + std::to_string(n + 1) + " --stroke hint";
      on.push_back(std::async(std::launch::async, [args] { return RunBinary(args); }));
      without.push_back(std::async(std::launch::async,
                                   [args, off] { return RunBinary(args + " --settings " + off); }));
    }
    for (size_t i = 0; i < on.size(); ++i) {
      const BinaryResult a = on[i].get(), b = without[i].get();
      const int level = first + static_cast<int>(i) + 1;
      ASSERT_EQ(a.lines.size(), 1u) << "level " << level;
      ASSERT_EQ(b.lines.size(), 1u) << "level " << level;
      for (const char* field : {"hash", "reason", "stars", "targetsLeft", "frames"})
        EXPECT_EQ(a.lines[0][field], b.lines[0][field]) << "level " << level << " " << field;
    }
  }
}

}  // namespace
