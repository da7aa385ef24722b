// The shipped executable driven by a script file: taps through the real menu, state and tree
// lines, screenshots, and the exit status of scripts that fail or do not parse.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

using Result = testing_support::BinaryResult;

// The tests write a JSON list of steps with Write, start the executable on it with Run, and read
// the printed lines in the order of the steps that made them. The constructor saves a settled
// profile first, and Run always passes the harness's data directory, so the game starts from that
// profile. One test runs without a script, for a fixed number of frames.
class ScriptedPlayTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the harness already exists when the profile is
  // saved.
  ScriptedPlayTest() { testing_support::SaveSettledProfile(); }

  std::string Write(const std::string& name, const std::string& text) {
    const auto file = (h.dataDir() / name).string();
    std::ofstream(file) << text;
    return file;
  }

  Result Run(const std::string& args) {
    return testing_support::RunBinary("--headless --data-dir " + h.dataDir().string() + " " + args);
  }

  testing_support::Harness h;
};

TEST_F(ScriptedPlayTest, AScriptTapsThroughTheMenuAndReportsWhatItSees) {
  const std::string shot = (h.dataDir() / "shop.png").string();
  // The raw string is closed and opened again around the screenshot path to splice it in.
  const auto script = Write("s.json", R"([
    {"until": {"state": "Main"}, "max": 1200},
    {"tap": "Canvas/Canvas_Tab/BtnShop"},
    {"until": {"state": "Shop"}, "max": 10},
    {"dump": true},
    {"screenshot": ")" + shot + R"("},
    {"tap": "Canvas/Canvas_Tab/BtnMain"},
    {"until": {"state": "Main"}, "max": 10},
    {"key": "back"},
    {"until": {"popup": "Description"}, "max": 10},
    {"tree": true}
  ])");
  const auto r = Run("--script " + script);
  EXPECT_EQ(r.status, 0);
  ASSERT_GE(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0]["state"], "Shop");
  EXPECT_EQ(r.lines[0]["popup"], "None");
  // The rest are tree lines: the menu's play button, and the quit question the back key opened.
  bool play = false, popup = false;
  for (size_t i = 1; i < r.lines.size(); ++i) {
    EXPECT_TRUE(r.lines[i].contains("path") && r.lines[i].contains("screen")) << r.lines[i];
    const std::string path = r.lines[i].value("path", "");
    play = play || path == "Canvas/Canvas_Main/BtnPlay";
    popup = popup || path.starts_with("Canvas/PopupCanvas/");
  }
  EXPECT_TRUE(play);
  EXPECT_TRUE(popup);
  std::ifstream png(shot, std::ios::binary);
  // A PNG begins with the byte 0x89 and then the letters PNG, so the comparison skips the first
  // byte. The zeros make a missing file fail the comparison.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(ScriptedPlayTest, AFailedStepEndsWithStatusThreeAndOneErrorLine) {
  // Steps count from 1, so the failing tap is step 2. The dump after it must not run, or there
  // would be a third line.
  const auto script =
      Write("s.json", R"([{"wait": 2}, {"tap": "Canvas/Missing"}, {"dump": true}])");
  const auto r = Run("--script " + script + " --dump-state");
  EXPECT_EQ(r.status, 3);
  ASSERT_EQ(r.lines.size(), 2u);  // the error, then the state dump of the end of the program
  EXPECT_EQ(r.lines[0]["step"], 2);
  EXPECT_EQ(r.lines[0]["command"], nlohmann::json({{"tap", "Canvas/Missing"}}));
  EXPECT_TRUE(r.lines[1].contains("state"));
}

TEST_F(ScriptedPlayTest, AScriptThatDoesNotParseEndsWithStatusTwoBeforeTheGameStarts) {
  // The three cases are JSON that breaks off, valid JSON that is an object and not a list, and a
  // file that does not exist.
  EXPECT_EQ(Run("--script " + Write("bad.json", "[{\"wait\": 1},")).status, 2);
  EXPECT_EQ(Run("--script " + Write("obj.json", "{\"wait\": 1}")).status, 2);
  EXPECT_EQ(Run("--script " + (h.dataDir() / "none.json").string()).status, 2);
}

TEST_F(ScriptedPlayTest, DumpTreeAtTheEndListsTheActiveMenu) {
  const auto r = Run("--frames 300 --dump-tree");
  EXPECT_EQ(r.status, 0);
  // This stays false both when the button is not listed and when it is listed but cannot be
  // tapped.
  bool tab = false;
  for (auto& line : r.lines)
    if (line["path"] == "Canvas/Canvas_Tab/BtnShop") tab = line["interactable"] == true;
  EXPECT_TRUE(tab);
}

}  // namespace
