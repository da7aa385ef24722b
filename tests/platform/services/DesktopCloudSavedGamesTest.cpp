/*
 * Drives cloud saves kept in a plain folder through sign-in, open, commit and read. Requests
 * answer through callbacks queued on the main thread, so a test makes the call, drains the queue
 * and then looks at the result. Sign-in comes first, since opening a slot without it gives
 * AuthenticationError. Two service objects share their data through the folder, which is how one
 * test plays a second machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/Settings.h"
#include "platform/services/DesktopCloudSavedGames.h"
#include "support/Harness.h"

using platform::DesktopCloudSavedGames;
using platform::SavedGameMetadata;
using platform::SavedGameStatus;

namespace {

// `h` is declared before `folder`, which is built from its data directory, and both exist before
// the constructor body stores the path in the settings. The folder itself is not made here;
// sign-in has to do that.
class DesktopCloudSavedGamesTest : public ::testing::Test {
 protected:
  DesktopCloudSavedGamesTest() { platform::Settings::Set("cloud_dir", folder.string()); }

  bool SignIn(DesktopCloudSavedGames& cloud) {
    // Empty means not answered yet, which differs from a no; if it is still empty after the drain,
    // the sign-in is returned as failed.
    std::optional<bool> answer;
    cloud.Authenticate([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer) << "answers come on a later frame";
    platform::MainThread::Drain();
    return answer.value_or(false);
  }
  std::pair<SavedGameStatus, std::optional<SavedGameMetadata>> Open(DesktopCloudSavedGames& cloud,
                                                                    const std::string& name) {
    // Success with no metadata is the starting value, so a callback that never runs shows only in
    // the empty optional. A caller expecting success has to check that too.
    std::pair<SavedGameStatus, std::optional<SavedGameMetadata>> out{SavedGameStatus::Success,
                                                                     std::nullopt};
    cloud.Open(name, [&](SavedGameStatus s, std::optional<SavedGameMetadata> m) { out = {s, m}; });
    platform::MainThread::Drain();
    return out;
  }

  testing_support::Harness h;
  std::filesystem::path folder = h.dataDir() / "synced" / "cloud";
};

TEST_F(DesktopCloudSavedGamesTest, SignInNeedsAnAbsoluteUsableFolderAndAYes) {
  std::ofstream(h.dataDir() / "a-file") << "x";
  // The last three cases answer yes, so only the folder can be what stops them.
  struct Case {
    const char* what;
    std::string cloudDir;
    bool answer;
    bool signedIn;
  } cases[] = {
      {"folder made on first use", folder.string(), true, true},
      {"the player says no", folder.string(), false, false},
      {"no folder set", "", true, false},
      {"a relative folder", "cloud", true, false},
      {"a file in the folder's place", (h.dataDir() / "a-file").string(), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Settings::Set("cloud_dir", c.cloudDir);
    DesktopCloudSavedGames cloud([&] { return c.answer; });
    EXPECT_EQ(SignIn(cloud), c.signedIn);
    EXPECT_EQ(cloud.IsAuthenticated(), c.signedIn);
    if (!c.signedIn) {
      EXPECT_EQ(Open(cloud, "savegame").first, SavedGameStatus::AuthenticationError);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(DesktopCloudSavedGamesTest, ASlotIsNeverWrittenUntilCommittedThenReadsBackWhatWasWritten) {
  DesktopCloudSavedGames cloud;
  ASSERT_TRUE(SignIn(cloud));
  auto [status, slot] = Open(cloud, "savegame");
  ASSERT_EQ(status, SavedGameStatus::Success);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->description, "") << "never written";

  // Zeros at both ends and values above 127 would show up data being handled as text.
  const std::vector<uint8_t> bytes{0, 1, 2, 250, 255, 0};
  std::optional<SavedGameMetadata> written;
  cloud.CommitUpdate(*slot, "Saved Game at 2026-12-23 10:00:00", bytes,
                     [&](SavedGameStatus s, std::optional<SavedGameMetadata> m) {
                       EXPECT_EQ(s, SavedGameStatus::Success);
                       written = m;
                     });
  platform::MainThread::Drain();
  ASSERT_TRUE(written);

  // A second machine on the same synced folder.
  DesktopCloudSavedGames other;
  ASSERT_TRUE(SignIn(other));
  auto [again, reopened] = Open(other, "savegame");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->description, "Saved Game at 2026-12-23 10:00:00");
  std::vector<uint8_t> read;
  other.ReadBinaryData(*reopened, [&](SavedGameStatus s, std::vector<uint8_t> b) {
    EXPECT_EQ(s, SavedGameStatus::Success);
    read = std::move(b);
  });
  platform::MainThread::Drain();
  EXPECT_EQ(read, bytes);
}

TEST_F(DesktopCloudSavedGamesTest, SlotNamesThatAreNotPlainNamesAreRefused) {
  DesktopCloudSavedGames cloud;
  ASSERT_TRUE(SignIn(cloud));
  // Separators, dots, a space and the empty name are all refused as soon as the slot is opened.
  for (const char* name : {"../savegame", "a/b", "", ".", "save game", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Open(cloud, name).first, SavedGameStatus::BadInputError);
  }
  // A hand-made slot object naming another file is refused as well.
  std::vector<uint8_t> read{9};
  // Both results start at values the refusal must change, Success and one stray byte, so the
  // checks below also prove that the callback ran and handed over no data.
  SavedGameStatus status = SavedGameStatus::Success;
  cloud.ReadBinaryData({"../../udde", "x", true}, [&](SavedGameStatus s, std::vector<uint8_t> b) {
    status = s;
    read = std::move(b);
  });
  platform::MainThread::Drain();
  EXPECT_EQ(status, SavedGameStatus::BadInputError);
  EXPECT_TRUE(read.empty());
}

}  // namespace
