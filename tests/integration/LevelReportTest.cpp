// `inkblade level-report`: its workers play each probe as play-level would play it alone, and the
// report prints a line per level and writes its plot.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ProbeFamily.h"
#include "platform/render/Texture2D.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

using nlohmann::json;
using testing_support::BinaryResult;
using testing_support::RunBinary;

// A worker plays the hint and then probes in one process: every play ends as the same stroke
// ends in a play-level run of its own (the hint's win leaves no star or weapon behind).
TEST(LevelReportTest, AWorkersPlaysEndAsPlayLevelEndsTheSameStrokes) {
  testing_support::Harness h;
  const BinaryResult shard = RunBinary("level-report --levels 2 --shard 0-3");
  ASSERT_EQ(shard.status, 0);
  ASSERT_EQ(shard.lines.size(), 5u);
  EXPECT_EQ(shard.lines[0]["probe"], "hint");
  const auto probes = app::ProbeFamily::Make();
  for (const json& play : shard.lines) {
    std::string stroke = "hint";
    if (play["probe"].is_number()) {
      const int i = play["probe"].get<int>();
      json points = json::array();
      for (const auto& p : probes[static_cast<size_t>(i)].points)
        points.push_back(
            {play["hand"][0].get<double>() + p.x, play["hand"][1].get<double>() + p.y});
      stroke = (h.dataDir() / ("probe" + std::to_string(i) + ".json")).string();
      std::ofstream(stroke) << points.dump();
    }
    const BinaryResult alone = RunBinary("play-level --level 2 --stroke " + stroke);
    ASSERT_EQ(alone.lines.size(), 1u);
    for (const char* key : {"success", "reason", "stars", "targetsLeft", "hash"})
      EXPECT_EQ(play[key], alone.lines[0][key]) << key << " of probe " << play["probe"];
    EXPECT_EQ(play["budget"], 150);
  }
}

TEST(LevelReportTest, TheReportPrintsALinePerLevelAndWritesThePlot) {
  testing_support::Harness h;
  const auto out = h.dataDir() / "report";
  const BinaryResult r =
      RunBinary("level-report --levels 1-2 --probes 12 --jobs 4 --out " + out.string());
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const json& line = r.lines[static_cast<size_t>(i)];
    EXPECT_EQ(line["level"], i + 1);
    EXPECT_EQ(line["episode"], 1);
    EXPECT_EQ(line["probes"], 12);
    EXPECT_EQ(line["hint"]["success"], true) << line;
    int counted = 0;
    for (const auto& [reason, n] : line["reasons"].items()) counted += n.get<int>();
    EXPECT_EQ(counted, 12) << line;
    EXPECT_FALSE(line.contains("error")) << line;
  }
  std::ifstream svg(out / "level_report.svg");
  const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Episode 1"), std::string::npos);
  const auto png = platform::Texture2D::LoadFile(out / "level_report.png");
  ASSERT_TRUE(png);
  EXPECT_GT(png->width(), 1000);
  EXPECT_TRUE(std::filesystem::exists(out / "level_report.jsonl"));
}

TEST(LevelReportTest, BadRequestsEndWithStatusTwo) {
  for (const char* args : {"level-report --probes 0", "level-report --levels 999",
                           "level-report --shard 0-3 --levels 1-2", "level-report --bogus 1"}) {
    const BinaryResult r = RunBinary(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.lines.empty()) << args;
  }
}

}  // namespace
