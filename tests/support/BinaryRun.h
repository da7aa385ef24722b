#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "profile/PlayerData.h"

namespace testing_support {

// Saves, in the current data folder, a player past the prologue whose start-up popups are not
// due, so the executable starts on a free main menu.
inline void SaveSettledProfile() {
  auto& profile = PlayerData::Instance();
  profile.Init();
  profile.SetInventoryItem("prologue", 1);
  profile.lastDailyReward = platform::DateTime::FromCivil(2200, 1, 1, 0, 0, 0);
  profile.lastVipShow = platform::DateTime::FromCivil(2200, 1, 1, 0, 0, 0);
  profile.Save();
}

// What the shipped executable printed and how it ended.
struct BinaryResult {
  int status = -1;
  std::vector<nlohmann::json> lines;  // stdout, one JSON value per line
};

// Runs build/inkblade with `args` (stderr discarded) and reads its stdout as JSON lines; a line
// that is not JSON fails the test.
inline BinaryResult RunBinary(const std::string& args) {
  const std::string cmd = std::string(INKBLADE_BINARY) + " " + args + " 2>/dev/null";
  BinaryResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::string line;
  char buffer[8192];
  while (fgets(buffer, sizeof buffer, pipe)) {
    line += buffer;
    if (line.back() != '\n') continue;
    r.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    EXPECT_FALSE(r.lines.back().is_discarded()) << line;
    line.clear();
  }
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace testing_support
