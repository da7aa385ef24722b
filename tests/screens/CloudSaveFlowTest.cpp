// The settings popup's cloud save and load over the desktop folder provider, through the real
// buttons and notices.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/l10n/Localization.h"
#include "platform/services/DesktopCloudSavedGames.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Text.h"
#include "profile/GoldUpdater.h"
#include "screens/DescriptionPopup.h"
#include "screens/ScreensFixture.h"

namespace screens_test {
namespace {

namespace fs = std::filesystem;
using platform::Storage;

// A file that cannot be read gives an empty vector, so the comparison fails without a crash.
std::vector<uint8_t> Bytes(const fs::path& file) {
  return Storage::ReadAllBytes(file).value_or(std::vector<uint8_t>{});
}

// The copies of the local save kept before a cloud load, in `folder`.
std::vector<fs::path> KeptCopies(const fs::path& folder) {
  std::vector<fs::path> out;
  // rfind from position 0 can match only at the start, which makes this a prefix test. The order
  // of a directory listing is not defined, so the tests look at the number of copies or at a
  // single one.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("udde.before-cloud-", 0) == 0)
      out.push_back(entry.path());
  return out;
}

class CloudSaveFlowTest : public ScreensFixture {
 protected:
  // Member initialisers run before this body, so the cloud path is ready here. The setting is in
  // place before a test boots the screens.
  CloudSaveFlowTest() { platform::Settings::Set("cloud_dir", cloud.string()); }

  // A player with some progress, a second skin worn and stars.
  void Progress(uint32_t gold, int lastOpen) {
    auto& p = profile();
    p.gold = gold;
    p.LastOpenStage = lastOpen;
    // Levels count from 0: a lastOpen of 3 puts a star on levels 0, 1 and 2 and leaves level 3
    // open without one.
    for (int level = 0; level < lastOpen; ++level) p.SetStar(level, 1, true);
    // Added before it is selected, because the selection is stored as the item's index in the
    // inventory.
    p.SetInventoryItem("SHOP803", 1);
    p.SetSelectedSkil(p.GetInventoryItemIdx("SHOP803"));
    p.Save();
  }
  // May be called in any state the tests leave behind: it boots only without a MainManager and
  // taps only when the settings are not already on top.
  void OpenSettings() {
    if (!MainManager::instance) Boot();
    if (popupName() != "Setting") Tap(canvas(0)->FindChild("BtnSetting"));
    ASSERT_EQ(popupName(), "Setting");
  }
  // Runs frames until the notice `type` is shown.
  bool WaitForNotice(DescriptionPopupType type) {
    return h.RunUntil(
        [&] {
          // The popup name alone is not enough, since all notices share "Description". The type
          // tells them apart, and the instance must exist before a test reads or taps its panels.
          return popupName() == "Description" && DescriptionPopup::popupType == type &&
                 DescriptionPopup::Instance;
        },
        60);
  }
  // Each kind of notice has its own panel: 0 for a finished save, 1 for a failure, 2 for the
  // question before a load, 3 for a finished load.
  std::string Message(int panel) {
    auto* go = popupGo()->FindChild("Panel/Panels/" + std::to_string(panel) + "/Message");
    return go->GetComponent<platform::Text>()->GetText();
  }
  void SaveToCloud() {
    OpenSettings();
    Tap("Panel/Cloud/BtnSave");
    ASSERT_TRUE(WaitForNotice(DescriptionPopupType::SAVE_COMPLETE));
    Tap("Panel/Panels/0/BtnOk");
    ASSERT_EQ(popupName(), "Setting");
  }
  // Worked out on each call, so it follows the tests when they switch to another data directory.
  fs::path SavePath() const { return Storage::persistentDataPath() / "udde"; }

  // Fixed when the test starts, so the cloud folder stays the same when the second device gets its
  // own data directory.
  fs::path cloud = h.dataDir() / "synced-cloud";
};

TEST_F(CloudSaveFlowTest, SavedOnOneDataDirectoryLoadsTheSameBytesAndProfileOnAnother) {
  Progress(345, 3);
  SaveToCloud();
  const auto saved = Bytes(SavePath());
  EXPECT_EQ(Bytes(cloud / "savegame.data"), saved) << "the save file's bytes, unchanged";
  // The time comes from the test clock, so the whole text can be compared.
  EXPECT_EQ(Storage::ReadAllText(cloud / "savegame.description").value_or(""),
            "Saved Game at 2026-12-23 10:00:00");
  const std::string first = profile().ToString();
  const std::string firstMuid = profile().Muid;

  // Another installation: its own data directory and a new profile with its own id.
  const fs::path other = h.dataDir() / "second-device";
  // The path changes first, so that the new profile is created and saved in the second directory
  // and the first device's save stays out of it.
  Storage::SetPersistentDataPath(other);
  PlayerData::ResetForTest();
  profile().Init();
  SettledProfile();
  profile().Save();
  const auto before = Bytes(SavePath());
  const std::string startGold = std::to_string(profile().gold);
  ASSERT_NE(profile().Muid, firstMuid);
  // Called directly, because OpenSettings would skip it while the MainManager from the saving part
  // still stands.
  Boot();
  OpenSettings();
  Tap("Panel/Cloud/BtnLoad");
  ASSERT_TRUE(WaitForNotice(DescriptionPopupType::LOAD_CHECK));
  // Local stage and gold come first, then those in the cloud. Stages are shown counted from 1, so
  // a LastOpenStage of 3 reads "4" and the new profile's reads "1".
  EXPECT_EQ(Message(2),
            platform::Localization::GetString("NOTICE_LOAD_REPLACE", {"1", startGold, "4", "345"}))
      << "names both sides";
  Tap("Panel/Panels/2/BtnYes");
  ASSERT_TRUE(WaitForNotice(DescriptionPopupType::LOAD_COMPLETE));
  EXPECT_EQ(Bytes(SavePath()), before) << "nothing replaced before OK";
  Tap("Panel/Panels/3/BtnOk");

  EXPECT_EQ(popupName(), "Setting");
  EXPECT_EQ(Bytes(SavePath()), saved);
  EXPECT_EQ(profile().ToString(), first);
  EXPECT_EQ(profile().Muid, firstMuid);
  const auto kept = KeptCopies(other);
  ASSERT_EQ(kept.size(), 1u);
  // Date and time of the load, from the test clock, form the end of the name.
  EXPECT_EQ(kept[0].filename(), "udde.before-cloud-20261223-100000");
  EXPECT_EQ(Bytes(kept[0]), before) << "the replaced progress is kept";
  // The screens show the loaded profile without a restart.
  EXPECT_EQ(GoldUpdater::lastGold, 345u);
  EXPECT_EQ(main().currentLevel, 3);
  EXPECT_EQ(character().skin, profile().shopDataList->FindShopData("SHOP803")->item_value[0]);
}

TEST_F(CloudSaveFlowTest, NoAtTheQuestionKeepsEverything) {
  Progress(100, 1);
  SaveToCloud();
  // Makes the local save differ from the cloud copy (500 gold against 100), so a load that went
  // ahead would show in the bytes.
  Progress(500, 3);
  const auto local = Bytes(SavePath());
  const std::string memory = profile().ToString();

  Tap("Panel/Cloud/BtnLoad");
  ASSERT_TRUE(WaitForNotice(DescriptionPopupType::LOAD_CHECK));
  EXPECT_NE(Message(2).find("500"), std::string::npos) << Message(2);
  main().BackKey();  // back means No here
  EXPECT_EQ(popupName(), "Setting");
  // The callback must be gone after a No, or a later notice could still run this load.
  EXPECT_FALSE(DescriptionPopup::onYes);
  // Gives a replacement put off to a later frame the chance to show itself before the comparison.
  h.RunFrames(3);
  EXPECT_EQ(Bytes(SavePath()), local);
  EXPECT_EQ(profile().ToString(), memory);
  EXPECT_TRUE(KeptCopies(Storage::persistentDataPath()).empty());
}

TEST_F(CloudSaveFlowTest, FailuresShowTheirNoticeAndLeaveTheLocalSaveAndProfileAlone) {
  struct Case {
    const char* what;
    const char* button;
    bool refuseSignIn;
    const char* cloudBytes;  // nullptr: nothing in the cloud folder
    const char* description;
    // LOAD_FAILED stands for a cloud with nothing to load. A refused sign-in or unusable bytes
    // give SAVE_FAILED, also when the player was loading.
    DescriptionPopupType notice;
  } cases[] = {
      {"sign-in refused on save", "Panel/Cloud/BtnSave", true, nullptr, nullptr,
       DescriptionPopupType::SAVE_FAILED},
      {"sign-in refused on load", "Panel/Cloud/BtnLoad", true, nullptr, nullptr,
       DescriptionPopupType::SAVE_FAILED},
      {"never written", "Panel/Cloud/BtnLoad", false, nullptr, nullptr,
       DescriptionPopupType::LOAD_FAILED},
      {"a '(null)' description", "Panel/Cloud/BtnLoad", false, "x", "(null)",
       DescriptionPopupType::LOAD_FAILED},
      {"garbage bytes", "Panel/Cloud/BtnLoad", false, "not a save file at all", "Saved Game at x",
       DescriptionPopupType::SAVE_FAILED},
      {"empty bytes", "Panel/Cloud/BtnLoad", false, "", "Saved Game at x",
       DescriptionPopupType::SAVE_FAILED},
  };
  Progress(77, 2);
  // As started: the start-up notes and the shop's advertisement counters are part of it.
  OpenSettings();
  main().ClosePopup();
  h.RunFrame();
  // Taken once, before the loop: every case must leave these same bytes and this same profile, so
  // a change made by one case also fails the later ones.
  const auto local = Bytes(SavePath());
  const std::string memory = profile().ToString();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the files of the case before; a nullptr case then really finds no folder.
    fs::remove_all(cloud);
    if (c.cloudBytes) {
      fs::create_directories(cloud);
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the load reads it.
      std::ofstream(cloud / "savegame.data") << c.cloudBytes;
      std::ofstream(cloud / "savegame.description") << c.description;
    }
    // Copied into the lambda by value, since the provider stays installed after this pass of the
    // loop and must not refer to its variables.
    const bool refuse = c.refuseSignIn;
    platform::CloudSavedGames::SetCurrent(
        std::make_unique<platform::DesktopCloudSavedGames>([refuse] { return !refuse; }));
    OpenSettings();
    Tap(c.button);
    ASSERT_TRUE(WaitForNotice(c.notice)) << static_cast<int>(DescriptionPopup::popupType);
    if (c.notice == DescriptionPopupType::SAVE_FAILED) {
      EXPECT_EQ(Message(1), platform::Localization::GetString("NOTICE_CLOUD_FAILED"));
    }
    main().BackKey();  // OK
    EXPECT_EQ(popupName(), "Setting");
    EXPECT_EQ(Bytes(SavePath()), local);
    EXPECT_EQ(profile().ToString(), memory);
    EXPECT_TRUE(KeptCopies(Storage::persistentDataPath()).empty());
  }
}

}  // namespace
}  // namespace screens_test
