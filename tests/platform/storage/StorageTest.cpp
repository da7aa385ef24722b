#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include "platform/core/Settings.h"
#include "support/Harness.h"

using platform::IOError;
using platform::Storage;

TEST(StorageTest, AtomicWriteReplacesWholeAndAFailedRenameKeepsTheOldFile) {
  testing_support::Harness h;
  const auto file = Storage::persistentDataPath() / "udde";
  EXPECT_EQ(Storage::persistentDataPath(), h.dataDir());
  Storage::WriteAllText(file, "old profile");
  Storage::FailNextRenameForTest();
  EXPECT_THROW(Storage::WriteAllText(file, "new profile"), IOError);
  EXPECT_EQ(Storage::ReadAllText(file), "old profile");
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(h.dataDir())) ++entries;
  EXPECT_EQ(entries, 1);
  Storage::WriteAllText(file, "new profile");
  EXPECT_EQ(Storage::ReadAllText(file), "new profile");
}

TEST(StorageTest, WriteIntoAnUnwritablePlaceReportsTheError) {
  testing_support::Harness h;
  EXPECT_THROW(Storage::WriteAllText("/proc/inkblade/udde", "x"), IOError);
  EXPECT_FALSE(Storage::ReadAllBytes(h.dataDir() / "missing").has_value());
}

TEST(StorageTest, DefaultDataPathFollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Storage::DefaultDataPath(), std::filesystem::path("/tmp/xdg-test/inkblade"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Storage::DefaultDataPath(), std::filesystem::path("/home/player/.local/share/inkblade"));
}

TEST(SettingsTest, MissingOrMalformedSettingsAreClearErrors) {
  testing_support::Harness h;
  const auto bad = h.dataDir() / "bad.json";
  Storage::WriteAllText(bad, "{ not json");
  try {
    platform::Settings::LoadFile(bad);
    FAIL();
  } catch (const platform::SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
  }
  EXPECT_THROW(platform::Settings::LoadFile(h.dataDir() / "none.json"), platform::SettingsError);
  platform::Settings::LoadJson({{"bundle_id", "com.x"}, {"n", 3}});
  EXPECT_EQ(platform::Settings::GetString("bundle_id"), "com.x");
  EXPECT_EQ(platform::Settings::GetString("absent", "dflt"), "dflt");
  EXPECT_THROW(platform::Settings::GetString("n"), platform::SettingsError);
}
