// Through the shipped executable and its real screens: the music switched off and on, the
// language changed (every screen visited then reads in it), a cloud save from one data
// directory and its load into another.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two data directories, a and b, stand for two installations that share one cloud folder. Profile
// seeds each of them, Play runs a script on one and returns the printed lines, and Stored reads a
// profile back. The run on a must come first, as its cloud save is what b loads. Profile and
// Stored both redirect the storage path of the whole process and reset PlayerData, so what they
// leave loaded belongs to the directory named last.
json ReadJson(const fs::path& file) { return json::parse(std::ifstream(file)); }

// Runs `steps` on `dataDir` with `settings`; the printed lines.
std::vector<json> Play(const fs::path& dataDir, const fs::path& settings, const json& steps) {
  const fs::path script = dataDir / "script.json";
  std::ofstream(script) << steps.dump();
  const auto r =
      testing_support::RunBinary("--headless --data-dir " + dataDir.string() + " --settings " +
                                 settings.string() + " --script " + script.string());
  // An expectation, because GoogleTest's fatal assertions only work in functions that return void.
  // The last printed line goes into the message.
  EXPECT_EQ(r.status, 0) << (r.lines.empty() ? std::string() : r.lines.back().dump());
  return r.lines;
}

// Makes a settled profile with `gold` in `dataDir`; returns its id.
std::string Profile(const fs::path& dataDir, uint32_t gold) {
  // The path must be set before the reset and the save, or the profile would land in the directory
  // used before.
  platform::Storage::SetPersistentDataPath(dataDir);
  PlayerData::ResetForTest();
  testing_support::SaveSettledProfile();
  auto& p = PlayerData::Instance();
  p.gold = gold;
  p.Save();
  return p.Muid;
}

// The profile stored in `dataDir`.
PlayerData& Stored(const fs::path& dataDir) {
  // The path comes first here too, so that Init reads this directory's file.
  platform::Storage::SetPersistentDataPath(dataDir);
  PlayerData::ResetForTest();
  PlayerData::Instance().Init();
  return PlayerData::Instance();
}

TEST(SettingsFlowTest, MusicLanguageAndACloudCopyFromOneInstallationToAnother) {
  testing_support::Harness h;
  // The cloud folder is not created here, so the first save has to make it.
  const fs::path a = h.dataDir() / "a", b = h.dataDir() / "b", cloud = h.dataDir() / "cloud";
  fs::create_directories(a);
  fs::create_directories(b);
  json settings = ReadJson(fs::path(INKBLADE_CONTENT_DIR) / "settings.json");
  settings["cloud_dir"] = cloud.string();
  const fs::path settingsFile = h.dataDir() / "settings.json";
  std::ofstream(settingsFile) << settings.dump();
  // The gold differs so that the load question and the final profile show which installation they
  // speak of.
  const std::string idA = Profile(a, 321);
  const std::string idB = Profile(b, 5);

  const std::string S = "Canvas/PopupCanvas/Popup_Setting/Panel/";
  // A panel number follows this prefix: 0 for the save notice, 2 for the load question and 3 for
  // the load notice.
  const std::string N = "Canvas/PopupCanvas/Popup_Description/Panel/Panels/";
  // Music is tapped twice and ends on, sound once and ends off. Texts are gathered from tree lines
  // only, so each screen to be checked needs a tree step while it is open.
  const json first = json::array({
      {{"until", {{"state", "Main"}}}, {"max", 600}},
      {{"wait", 5}},
      {{"tap", "Canvas/Canvas_Main/BtnSetting"}},
      {{"tap", S + "Music/Btn"}},
      {{"tap", S + "Music/Btn"}},
      {{"tap", S + "Sound/Btn"}},
      {{"tap", S + "BtnLanguage"}},
      {{"tap", "Canvas/PopupCanvas/Popup_Language/Panel/Item_ko"}},
      {{"key", "back"}},
      {{"wait", 2}},
      {{"tree", true}},
      {{"tap", S + "Cloud/BtnSave"}},
      {{"until", {{"notice", "SAVE_COMPLETE"}}}, {"max", 60}},
      {{"tree", true}},
      {{"tap", N + "0/BtnOk"}},
      {{"tap", S + "BtnClose"}},
      {{"wait", 2}},
      {{"tree", true}},
      {{"tap", "Canvas/Canvas_Main/BtnStages"}},
      {{"wait", 10}},
      {{"tree", true}},
      {{"key", "back"}},
      {{"wait", 2}},
      {{"tap", "Canvas/Canvas_Main/BtnPlay"}},
      {{"until", {{"state", "InGameReady"}}}, {"max", 60}},
      {{"wait", 10}},
      {{"tree", true}},
  });
  const auto lines = Play(a, settingsFile, first);

  // Every text on every screen visited is Korean where the tables have a Korean text.
  const json en = ReadJson(fs::path(INKBLADE_CONTENT_DIR) / "texts/screens/en.json");
  const json ko = ReadJson(fs::path(INKBLADE_CONTENT_DIR) / "texts/screens/ko.json");
  // Keys whose text is the same in both languages are left out, as such a text on screen would not
  // show which language is in use.
  std::map<std::string, std::string> english;  // English text → its key
  for (auto& [key, text] : en.items())
    if (ko.contains(key) && ko[key] != text) english[text.get<std::string>()] = key;
  int korean = 0;
  std::vector<std::string> screens;
  for (const auto& line : lines) {
    const std::string path = line.value("path", "");
    const std::string text = line.value("text", "");
    // The path is cut at the first slash after the popup's name:
    // "Canvas/PopupCanvas/Popup_Setting/Panel/Music" gives "Canvas/PopupCanvas/Popup_Setting".
    // With no slash after it, the whole path is kept.
    if (path.find("Popup_") != std::string::npos)
      screens.push_back(path.substr(0, path.find('/', path.find("Popup_"))));
    EXPECT_FALSE(english.count(text)) << path << " still reads '" << text << "'";
    for (auto& [key, value] : ko.items()) korean += value == text ? 1 : 0;
  }
  // The loop above would also pass with no texts printed at all; this count and the list of
  // screens below rule that out.
  EXPECT_GT(korean, 20);
  for (const char* screen :
       {"Popup_Setting", "Popup_Description", "Popup_StageList", "Popup_Ready"})
    EXPECT_NE(std::find_if(screens.begin(), screens.end(),
                           [&](auto& s) { return s.find(screen) != std::string::npos; }),
              screens.end())
        << screen << " was not visited";

  // The bytes are kept now, to be compared with b's profile after the load.
  const auto cloudBytes = platform::Storage::ReadAllBytes(cloud / "savegame.data");
  ASSERT_TRUE(cloudBytes);

  const json second = json::array({
      {{"until", {{"state", "Main"}}}, {"max", 600}},
      {{"wait", 5}},
      {{"tap", "Canvas/Canvas_Main/BtnSetting"}},
      {{"tap", S + "Cloud/BtnLoad"}},
      {{"until", {{"notice", "LOAD_CHECK"}}}, {"max", 60}},
      {{"tree", true}},
      {{"tap", N + "2/BtnYes"}},
      {{"until", {{"notice", "LOAD_COMPLETE"}}}, {"max", 60}},
      {{"tap", N + "3/BtnOk"}},
      {{"wait", 2}},
      {{"dump", true}},
  });
  const auto loaded = Play(b, settingsFile, second);
  std::string question;
  // The question names both sides: b's own 5 gold and the 321 in the cloud.
  for (const auto& line : loaded)
    if (line.value("path", "") == N + "2/Message") question = line.value("text", "");
  EXPECT_NE(question.find("5"), std::string::npos) << question;
  EXPECT_NE(question.find("321"), std::string::npos) << question;
  ASSERT_FALSE(loaded.empty());
  // The dump is the script's last step, so the last line is the state line.
  EXPECT_EQ(loaded.back().value("popup", ""), "Setting");
  EXPECT_EQ(loaded.back().value("gold", 0), 321) << "the gold display's profile, no restart";

  EXPECT_EQ(platform::Storage::ReadAllBytes(b / "udde"), cloudBytes) << "the same bytes";
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(b))
    kept += entry.path().filename().string().rfind("udde.before-cloud-", 0) == 0;
  EXPECT_EQ(kept, 1);

  auto& profile = Stored(b);
  // The load replaces the whole profile, so b now carries a's id and no longer its own.
  EXPECT_EQ(profile.Muid, idA);
  EXPECT_NE(profile.Muid, idB);
  EXPECT_EQ(profile.gold, 321u);
  EXPECT_TRUE(profile.IsBgm) << "off and on again";
  EXPECT_FALSE(profile.IsSfx) << "switched off, kept by the save the cloud save made";
}

}  // namespace
