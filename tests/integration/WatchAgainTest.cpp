// "Watch again" on the failure screen: the level's ready screen opens again and the failed
// stroke is drawn by itself, the run ends the same way, and the watched run is no new attempt.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

using nlohmann::json;

TEST(WatchAgainTest, TheFailedStrokeIsDrawnAgainAndEndsTheSameWithoutANewRecord) {
  testing_support::Harness h;
  testing_support::SaveSettledProfile();
  PlayerData::Instance().LastOpenStage = 1;  // the menu's play button opens level 2
  PlayerData::Instance().Save();
  PlayerData::Instance().FlushSave();
  // A straight stroke up through the hand: it loses level 2 with a target left.
  json stroke = json::array();
  for (int i = 0; i < 40; ++i) stroke.push_back({360, 1000 - 8 * i});
  const json until = {{"popup", "ResultFail"}};
  const json script = {
      {{"until", {{"state", "Main"}}}, {"max", 900}},
      {{"wait", 30}},
      {{"tap", "Canvas/Canvas_Main/BtnPlay"}},
      {{"until", {{"state", "InGameReady"}, {"popup", "Ready"}}}},
      {{"wait", 40}},
      {{"stroke", stroke}},
      {{"until", until}, {"max", 4000}},
      {{"wait", 30}},
      {{"dump", true}},
      {{"tap", "Canvas/PopupCanvas/Popup_ResultFail/Panel/WatchAgain"}},
      {{"until", {{"state", "InGameReady"}}}},
      {{"until", {{"state", "InGame"}}}, {"max", 1200}},
      {{"until", until}, {"max", 4000}},
      {{"dump", true}},
  };
  const auto file = h.dataDir() / "watch.json";
  std::ofstream(file) << script.dump();
  const auto r = testing_support::RunBinary("--headless --data-dir " + h.dataDir().string() +
                                            " --script " + file.string());
  ASSERT_EQ(r.status, 0) << (r.lines.empty() ? json() : r.lines.back());
  ASSERT_EQ(r.lines.size(), 2u);
  const json& first = r.lines[0];
  const json& watched = r.lines[1];
  EXPECT_EQ(first["currentLevel"], 1);
  EXPECT_EQ(watched["currentLevel"], 1);
  EXPECT_EQ(watched["level"]["targetsLeft"], first["level"]["targetsLeft"]);
  EXPECT_EQ(watched["level"]["stars"], first["level"]["stars"]);
  // One record of level 2: the player's stroke, not the watched one.
  EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "replays" / "level002-00.json"));
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "replays" / "level002-01.json"));
}

}  // namespace
