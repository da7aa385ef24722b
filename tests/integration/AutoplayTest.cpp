// The headless autoplay through the real screens: one JSON line per level, pictures on success.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

TEST(AutoplayTest, TheFirstLevelIsPlayedFromTheMenuAndReportedInOneLine) {
  testing_support::Harness h;
  testing_support::SaveSettledProfile();
  const auto shots = h.dataDir() / "shots";
  const std::string cmd = std::string(INKBLADE_BINARY) + " --headless --autoplay --levels 1" +
                          " --data-dir " + h.dataDir().string() + " --screenshot-dir " +
                          shots.string() + " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::vector<nlohmann::json> lines;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) lines.push_back(nlohmann::json::parse(buffer));
  const int raw = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(raw));
  ASSERT_EQ(lines.size(), 1u);
  const auto& line = lines[0];
  RecordProperty("autoplay", line.dump());
  EXPECT_EQ(line["level"], 1);
  if (line["success"] == true) {
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_TRUE(std::filesystem::exists(shots / "level001_ready.png"));
    EXPECT_TRUE(std::filesystem::exists(shots / "level001_result.png"));
  } else {
    // Whatever stopped it is named, and the status says it did not play through.
    EXPECT_EQ(WEXITSTATUS(raw), 3);
    EXPECT_TRUE(line.contains("error") || line.contains("reason")) << line;
  }
  EXPECT_TRUE(std::filesystem::is_directory(shots));
}

}  // namespace
