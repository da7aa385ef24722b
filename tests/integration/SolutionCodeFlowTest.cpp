// Solution codes in the game: the success screen's COPY CODE puts the winning stroke's code on
// the clipboard, and the settings' TRY A CODE plays it on its level (the stroke drawn by itself,
// kept as no attempt); with no code on the clipboard the player is told so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AttemptRecord.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

using nlohmann::json;

class SolutionCodeFlowTest : public ::testing::Test {
 protected:
  testing_support::BinaryResult Run(const json& script) {
    testing_support::SaveSettledProfile();
    PlayerData::Instance().FlushSave();
    const auto file = h.dataDir() / "script.json";
    std::ofstream(file) << script.dump();
    return testing_support::RunBinary("--headless --data-dir " + h.dataDir().string() +
                                      " --script " + file.string());
  }
  static json OpenSettings() {
    return {{{"until", {{"state", "Main"}}}, {"max", 900}},
            {{"wait", 30}},
            {{"tap", "Canvas/Canvas_Main/BtnSetting"}},
            {{"until", {{"popup", "Setting"}}}},
            {{"wait", 30}}};
  }

  testing_support::Harness h;
};

TEST_F(SolutionCodeFlowTest, ACopiedCodeIsPlayedFromTheSettingsAndWinsAgain) {
  // The finger samples of level 1's hint, from a play-level run of its own.
  const auto scratch = h.dataDir() / "hint";
  ASSERT_EQ(testing_support::RunBinary("play-level --level 1 --stroke hint --data-dir " +
                                       scratch.string())
                .status,
            0);
  std::string error;
  const auto hint = app::AttemptRecord::Load(scratch / "replays" / "level001-00.json", error);
  ASSERT_TRUE(hint) << error;
  json stroke = json::array();
  for (const auto& p : hint->points) stroke.push_back({p.x, p.y});

  const std::string success = "Canvas/PopupCanvas/Popup_ResultSuccess/Panel/";
  json script = {
      {{"until", {{"state", "Main"}}}, {"max", 900}},
      {{"wait", 30}},
      {{"tap", "Canvas/Canvas_Main/BtnPlay"}},
      {{"until", {{"state", "InGameReady"}, {"popup", "Ready"}}}},
      {{"wait", 40}},
      {{"stroke", stroke}},
      {{"until", {{"popup", "ResultSuccess"}}}, {"max", 4000}},
      {{"wait", 60}},
      {{"tap", success + "Code/CopyCode"}},
      {{"tap", success + "Home"}},
      {{"until", {{"state", "Main"}}}},
      {{"key", "back"}},  // the stage list the menu opens after a win
      {{"wait", 30}},
  };
  for (const json& step : OpenSettings()) script.push_back(step);
  for (const json& step : json{
           {{"tap", "Canvas/PopupCanvas/Popup_Setting/Panel/BtnTryCode"}},
           {{"until", {{"state", "InGameReady"}, {"currentLevel", 0}}}},
           {{"until", {{"state", "InGame"}}}, {"max", 1200}},
           {{"until", {{"popup", "ResultSuccess"}}}, {"max", 4000}},
           {{"dump", true}},
       })
    script.push_back(step);
  const auto r = Run(script);
  ASSERT_EQ(r.status, 0) << (r.lines.empty() ? json() : r.lines.back());
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0]["level"]["stars"], 3);
  // The player's win is kept; the code's run is not.
  EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "replays" / "level001-00.json"));
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "replays" / "level001-01.json"));
}

TEST_F(SolutionCodeFlowTest, WithNoCodeOnTheClipboardThePlayerIsTold) {
  json script = OpenSettings();
  script.push_back({{"tap", "Canvas/PopupCanvas/Popup_Setting/Panel/BtnTryCode"}});
  script.push_back({{"until", {{"popup", "Description"}}}});
  script.push_back({{"dump", true}});
  const auto r = Run(script);
  ASSERT_EQ(r.status, 0) << (r.lines.empty() ? json() : r.lines.back());
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0]["state"], "Main");
  EXPECT_EQ(r.lines[0]["notice"], "LOAD_FAILED");
}

}  // namespace
