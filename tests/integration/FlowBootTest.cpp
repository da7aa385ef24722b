/*
 * Boots the game binary as a separate process on a temporary profile directory and checks the JSON
 * state it prints on exit. Each test prepares the directory through a harness, passes it to
 * DumpAfter with a frame count, then compares fields. The two processes share only files on disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace {

// Runs the shipped executable headless on `dir` and returns the state line it printed last.
nlohmann::json DumpAfter(const std::filesystem::path& dir, int frames) {
  const std::string cmd = std::string(INKBLADE_BINARY) + " --headless --dump-state --frames " +
                          std::to_string(frames) + " --data-dir " + dir.string() + " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return nullptr;
  std::string out, last;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  EXPECT_EQ(pclose(pipe), 0);
  // Keeps the last non-empty line: "a\n{}\n" gives "a", then "{}", and stops at start 5.
  for (size_t start = 0; start < out.size();) {
    const size_t end = out.find('\n', start);
    const std::string line = out.substr(start, end - start);
    if (!line.empty()) last = line;
    // Without a final newline, end is npos and end + 1 would wrap to 0, rescanning forever.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // With exceptions off, empty or malformed output gives a discarded value, which fails the
  // callers' is_object() check.
  return nlohmann::json::parse(last, nullptr, false);
}

TEST(FlowBootTest, AFirstLaunchBootsThroughTheStartSceneIntoThePrologue) {
  testing_support::Harness harness;
  const auto state = DumpAfter(harness.dataDir(), 600);
  ASSERT_TRUE(state.is_object()) << state;
  EXPECT_EQ(state["state"], "Prologue");
  EXPECT_EQ(state["popup"], "None");
  EXPECT_EQ(state["queued"], nlohmann::json::array());
  EXPECT_EQ(state["overlays"], nlohmann::json::array());
  EXPECT_EQ(state["currentLevel"], 0);
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_EQ(state["gold"], 30);
  EXPECT_EQ(state["lastOpenStage"], 0);
}

TEST(FlowBootTest, APlayerWhoWonLevelOneBootsIntoMainWithTheDailyReward) {
  testing_support::Harness harness;
  auto& profile = PlayerData::Instance();
  profile.Init();
  profile.SetInventoryItem("prologue", 1);
  profile.LastOpenStage = 1;
  // Must precede DumpAfter, because the child process cannot see this process's memory.
  profile.Save();
  const auto state = DumpAfter(harness.dataDir(), 600);
  ASSERT_TRUE(state.is_object()) << state;
  EXPECT_EQ(state["state"], "Main");
  EXPECT_EQ(state["popup"], "DailyReward");
  EXPECT_EQ(state["currentLevel"], 1);
  EXPECT_EQ(state["lastOpenStage"], 1);
}

TEST(FlowBootTest, BeforeTheMainSceneTheDumpHasNoFlowState) {
  testing_support::Harness harness;
  const auto state = DumpAfter(harness.dataDir(), 1);
  ASSERT_TRUE(state.is_object()) << state;
  // The key must exist and hold null, since operator[] on a const json cannot add a missing one.
  EXPECT_TRUE(state["state"].is_null());
  EXPECT_EQ(state["popup"], "None");
  EXPECT_TRUE(state["currentLevel"].is_null());
}

}  // namespace
