// The language picked at one start is the language of the next one, without picking it again.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

// The ready screen's drawing hint as the executable shows it on `dataDir` with `args`.
std::string ReadyHint(const testing_support::Harness& h, const std::string& args) {
  const auto script = (h.dataDir() / "ready.json").string();
  std::ofstream(script) << R"([
    {"until": {"state": "Main"}, "max": 600},
    {"wait": 5},
    {"tap": "Canvas/Canvas_Main/BtnPlay"},
    {"until": {"state": "InGameReady"}, "max": 60},
    {"wait": 5},
    {"tree": true}
  ])";
  const auto r = testing_support::RunBinary("--headless --data-dir " + h.dataDir().string() +
                                            " --script " + script + " " + args);
  EXPECT_EQ(r.status, 0) << (r.lines.empty() ? "" : r.lines.front().dump());
  for (const auto& line : r.lines)
    if (line.value("path", "") == "Canvas/PopupCanvas/Popup_Ready/Hint")
      return line.value("text", "");
  ADD_FAILURE() << "no ready screen hint label";
  return "";
}

TEST(LocaleKeptTest, TheNextStartOpensInTheLanguagePickedBefore) {
  testing_support::Harness h;
  testing_support::SaveSettledProfile();
  std::ifstream in(std::string(INKBLADE_CONTENT_DIR) + "/texts/screens/ko.json");
  const std::string korean = nlohmann::json::parse(in)["READY_DRAW"].get<std::string>();

  EXPECT_EQ(ReadyHint(h, "--locale ko"), korean);
  EXPECT_EQ(ReadyHint(h, ""), korean) << "no --locale: the last pick";
}

}  // namespace
