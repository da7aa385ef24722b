// `--locale CODE` picks the language at start: the screens show that locale's texts, and a code
// the content does not offer ends the program at once with one line saying so.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

// A table of the shipped content, key → text.
nlohmann::json Table(const std::string& table, const std::string& code) {
  std::ifstream in(std::string(INKBLADE_CONTENT_DIR) + "/texts/" + table + "/" + code + ".json");
  return nlohmann::json::parse(in);
}

// Texts of the tree lines by object path.
std::map<std::string, std::string> Texts(const testing_support::BinaryResult& r) {
  std::map<std::string, std::string> texts;
  for (const auto& line : r.lines)
    if (line.contains("text")) texts[line["path"]] = line["text"];
  return texts;
}

TEST(LocaleStartTest, TheReadyScreenOfAFirstStartSpeaksThePickedLanguage) {
  testing_support::Harness h;
  const auto script = (h.dataDir() / "ready.json").string();
  // A first start: skip the prologue, which opens the first level's ready screen.
  std::ofstream(script) << R"([
    {"until": {"state": "Prologue"}, "max": 600},
    {"tap": "Prologue/Caption/BtnSkip"},
    {"until": {"state": "InGameReady"}, "max": 60},
    {"wait": 5},
    {"tree": true}
  ])";
  const std::string hint = "Canvas/PopupCanvas/Popup_Ready/Hint";
  const std::string preview = "Canvas/PopupCanvas/Popup_Ready/Bottom/Preview/Label";
  const auto english = Table("screens", "en");
  for (const std::string code : {"ko", "ar", "en"}) {
    SCOPED_TRACE(code);
    std::filesystem::remove_all(h.dataDir() / "run");
    const auto r =
        testing_support::RunBinary("--headless --data-dir " + (h.dataDir() / "run").string() +
                                   " --locale " + code + " --script " + script);
    ASSERT_EQ(r.status, 0);
    const auto texts = Texts(r);
    const auto table = Table("screens", code);
    ASSERT_TRUE(texts.count(hint)) << "no ready screen hint label";
    EXPECT_EQ(texts.at(hint), table["READY_DRAW"].get<std::string>());
    EXPECT_EQ(texts.at(preview), table["READY_PREVIEW"].get<std::string>());
    if (code != "en") {
      EXPECT_NE(texts.at(hint), english["READY_DRAW"].get<std::string>());
    }
  }
}

TEST(LocaleStartTest, AnUnknownCodeEndsWithStatus2AndOneLineNamingTheOfferedCodes) {
  testing_support::Harness h;
  const std::string cmd = std::string(INKBLADE_BINARY) + " --headless --frames 5 --data-dir " +
                          h.dataDir().string() + " --locale xx 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string out;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(out, "inkblade: --locale xx: no such language (offered: en, ko, ar, fa)\n");
}

}  // namespace
