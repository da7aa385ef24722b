#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelReport.h"
#include "app/LevelReportPlot.h"

namespace {

using app::LevelReport;
using app::LevelReportRequest;
using nlohmann::json;

TEST(LevelReportTest, ReadsItsOptionsAndRefusesBadOnesWithAReason) {
  std::string error;
  auto r = LevelReportRequest::Parse({"--probes", "40", "--out", "plots", "--jobs", "3"}, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->probes, 40);
  EXPECT_EQ(r->outDir, "plots");
  EXPECT_EQ(r->jobs, 3);
  EXPECT_FALSE(r->shardFirst);
  auto shard = LevelReportRequest::Parse({"--shard", "12-23"}, error);
  ASSERT_TRUE(shard) << error;
  EXPECT_EQ(*shard->shardFirst, 12);
  EXPECT_EQ(*shard->shardLast, 23);
  EXPECT_EQ(shard->probes, app::ProbeFamily::kDefaultCount);
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--probes", "0"},
                                              {"--probes", "x"},
                                              {"--probes"},
                                              {"--jobs", "-2"},
                                              {"--shard", "5-2"},
                                              {"--shard", "5"},
                                              {"--level", "3"}}) {
    error.clear();
    EXPECT_FALSE(LevelReportRequest::Parse(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty()) << bad[0];
  }
}

// Four probes: one wins with three stars, one with one star, one hits a vase, one misses the
// hand. The simplest winner is the straight one even though the hook is listed first.
TEST(LevelReportTest, ALevelsLineCountsWinsStarsAndReasonsOfItsPlays) {
  std::vector<app::Probe> probes(4);
  const char* names[] = {"hook L", "straight g", "arc R", "loop L"};
  const int ranks[] = {2, 0, 1, 5};
  for (int i = 0; i < 4; ++i) {
    probes[i].name = names[i];
    probes[i].rank = ranks[i];
    probes[i].length = 300;
  }
  const std::vector<json> plays = {
      {{"probe", "hint"}, {"success", true}, {"stars", 3}, {"ink", 30.0}, {"budget", 150}},
      {{"probe", 0}, {"success", true}, {"reason", "win"}, {"stars", 3}},
      {{"probe", 1}, {"success", true}, {"reason", "win"}, {"stars", 1}},
      {{"probe", 2}, {"success", false}, {"reason", "protected_destroyed"}, {"stars", 2}},
      {{"probe", 3}, {"success", false}, {"reason", "stroke_missed_hand"}, {"stars", 0}},
  };
  const auto line = LevelReport::Summarise(6, 1, probes, plays);
  EXPECT_EQ(line["level"], 7);
  EXPECT_EQ(line["episode"], 2);
  EXPECT_EQ(line["hint"]["success"], true);
  EXPECT_EQ(line["hint"]["stars"], 3);
  EXPECT_DOUBLE_EQ(line["hint"]["inkShare"].get<double>(), 0.2);
  EXPECT_EQ(line["probes"], 4);
  EXPECT_DOUBLE_EQ(line["tolerance"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(line["threeStarTolerance"].get<double>(), 0.25);
  // The line keeps its keys in order; compared as plain JSON.
  EXPECT_EQ(json::parse(line["reasons"].dump()),
            (json{{"protected_destroyed", 1}, {"stroke_missed_hand", 1}, {"win", 2}}));
  EXPECT_EQ(line["simplest"], "straight g");
  EXPECT_EQ(json::parse(line["winners"].dump()), (json{"hook L", "straight g"}));

  // No play of the hint and no winner: both read as null rather than as a made-up value.
  const auto none = LevelReport::Summarise(0, 0, probes, {plays[3], plays[4]});
  EXPECT_TRUE(none["hint"].is_null());
  EXPECT_TRUE(none["simplest"].is_null());
  EXPECT_DOUBLE_EQ(none["tolerance"].get<double>(), 0.0);
  EXPECT_EQ(none["probes"], 2);
}

// The plot shows each episode as a panel with one line per measure.
TEST(LevelReportTest, ThePlotHasAPanelPerEpisodeWithBothLines) {
  std::vector<nlohmann::ordered_json> lines;
  for (int level = 1; level <= 20; ++level)
    lines.push_back({{"level", level},
                     {"episode", (level - 1) / 10 + 1},
                     {"tolerance", 0.5 - level * 0.01},
                     {"threeStarTolerance", 0.2}});
  const std::string svg = app::LevelReportPlot(lines).Svg();
  EXPECT_NE(svg.find("Episode 1"), std::string::npos);
  EXPECT_NE(svg.find("Episode 2"), std::string::npos);
  EXPECT_EQ(svg.find("Episode 3"), std::string::npos);
  size_t polylines = 0;
  for (size_t at = svg.find("<polyline"); at != std::string::npos;
       at = svg.find("<polyline", at + 1))
    ++polylines;
  // Per panel: five grid lines, the level-2 line and two measures; three legend lines.
  EXPECT_EQ(polylines, 2u * 8u + 3u);
}

}  // namespace
