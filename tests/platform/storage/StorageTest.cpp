#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/core/Settings.h"
#include "platform/storage/Storage.h"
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

// Queued writes land in the order they were queued, off the calling thread; a failure keeps the
// old file and is told on the thread that waits (or at the next frame), not on the writer.
TEST(StorageTest, QueuedWritesKeepTheirOrderAndTheirFailuresReachTheCaller) {
  testing_support::Harness h;
  const auto profile = h.dataDir() / "udde";
  const auto log = h.dataDir() / "lhdde";
  std::vector<std::string> order;
  int profileWrites = 0;
  std::thread::id writer;
  Storage::SetWriteHookForTest([&](platform::WriteStep step, const std::filesystem::path& target) {
    if (step != platform::WriteStep::Flushed) return 0;
    if (order.empty()) writer = std::this_thread::get_id();
    order.push_back(target.filename().string());
    // The second profile write meets a full disk.
    return target == profile && ++profileWrites == 2 ? ENOSPC : 0;
  });
  std::vector<std::pair<std::string, std::thread::id>> failures;
  auto onError = [&](const std::string& why) {
    failures.emplace_back(why, std::this_thread::get_id());
  };
  auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  Storage::WriteAllBytesLater(log, bytes("record 1"), onError);
  Storage::WriteAllBytesLater(profile, bytes("profile 1"), onError);
  Storage::WriteAllBytesLater(profile, bytes("profile 2"), onError);
  // A read waits for the writes of its file still queued.
  EXPECT_EQ(Storage::ReadAllText(profile), "profile 1");
  Storage::WriteAllBytesLater(log, bytes("record 2"), onError);
  // An immediate write comes after everything queued before it.
  Storage::WriteAllText(profile, "profile 3");
  EXPECT_EQ(Storage::PendingWrites(), 0u);
  EXPECT_TRUE(failures.empty()) << "told on the waiting thread only";
  Storage::WaitForWrites();
  Storage::SetWriteHookForTest(nullptr);

  EXPECT_NE(writer, std::this_thread::get_id());
  EXPECT_EQ(order, (std::vector<std::string>{"lhdde", "udde", "udde", "lhdde", "udde"}));
  EXPECT_EQ(Storage::ReadAllText(profile), "profile 3");
  EXPECT_EQ(Storage::ReadAllText(log), "record 2");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].first.find(std::strerror(ENOSPC)), std::string::npos) << failures[0].first;
  EXPECT_EQ(failures[0].second, std::this_thread::get_id());

  // In the game the failure arrives with the next frame's main-thread work.
  Storage::SetWriteHookForTest([](platform::WriteStep step, const std::filesystem::path&) {
    return step == platform::WriteStep::Created ? EACCES : 0;
  });
  Storage::WriteAllBytesLater(profile, bytes("profile 4"), onError);
  while (Storage::PendingWrites() > 0) std::this_thread::yield();
  Storage::SetWriteHookForTest(nullptr);
  h.RunFrame();
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_EQ(Storage::ReadAllText(profile), "profile 3");
}

// A write whose bytes are made on the writer thread keeps its place in the queue; a maker that
// throws is a failed write told on the main thread, and the old file stays.
TEST(StorageTest, BytesMadeOnTheWriterThreadKeepTheQueueOrderAndAFailingMakerIsAFailedWrite) {
  testing_support::Harness h;
  const auto record = h.dataDir() / "record.json";
  const auto profile = h.dataDir() / "udde";
  auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  std::vector<std::string> order;
  Storage::SetWriteHookForTest([&](platform::WriteStep step, const std::filesystem::path& target) {
    if (step == platform::WriteStep::Flushed) order.push_back(target.filename().string());
    return 0;
  });
  std::thread::id maker;
  std::vector<std::string> failures;
  auto onError = [&](const std::string& why) { failures.push_back(why); };
  Storage::WriteLater(
      record,
      [&] {
        maker = std::this_thread::get_id();
        return bytes("record 1");
      },
      onError);
  Storage::WriteAllBytesLater(profile, bytes("profile 1"), onError);
  Storage::WriteLater(
      record, []() -> std::vector<uint8_t> { throw std::runtime_error("no record text"); },
      onError);
  Storage::WaitForWrites();
  Storage::SetWriteHookForTest(nullptr);
  EXPECT_NE(maker, std::thread::id());
  EXPECT_NE(maker, std::this_thread::get_id());
  EXPECT_EQ(order, (std::vector<std::string>{"record.json", "udde"}));
  EXPECT_EQ(Storage::ReadAllText(record), "record 1");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("no record text"), std::string::npos) << failures[0];
}

// Appends keep the queue's order with the writes, add to what the file held, and a read of the
// file waits for them; an append that cannot open its file is a failure told on the main thread.
TEST(StorageTest, AppendsKeepTheQueueOrderAndAReadWaitsForThem) {
  testing_support::Harness h;
  const auto log = h.dataDir() / "events.jsonl";
  Storage::WriteAllText(log, "old\n");
  auto line = [](std::string text) {
    return [text] { return std::vector<uint8_t>(text.begin(), text.end()); };
  };
  std::vector<std::string> failures;
  auto onError = [&](const std::string& why) { failures.push_back(why); };
  Storage::StartWriter();
  Storage::AppendLater(log, line("one\n"), onError);
  Storage::WriteAllBytesLater(h.dataDir() / "udde", {'p'}, onError);
  Storage::AppendLater(log, line("two\n"), onError);
  Storage::AppendLater(h.dataDir() / "no-such-folder" / "x.jsonl", line("lost\n"), onError);
  EXPECT_EQ(Storage::ReadAllText(log), "old\none\ntwo\n");
  Storage::WaitForWrites();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("x.jsonl"), std::string::npos) << failures[0];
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
  EXPECT_EQ(Storage::DefaultDataPath(),
            std::filesystem::path("/home/player/.local/share/inkblade"));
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

// Every setting the game reads is checked for its type when the file loads (a wrong type once
// made a level that never ends or a menu that never comes); the error names the key and the
// file, and never quotes a value, since some are secrets.
TEST(SettingsTest, WrongTypesDeepNestingAndSecretsAtLoad) {
  testing_support::Harness h;
  const std::string secret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  const auto file = h.dataDir() / "settings.json";
  struct Case {
    std::string json;
    std::string key;  // expected in the message
  };
  const Case cases[] = {
      {R"({"bundle_id": 7})", "bundle_id"},
      {R"({"version": {}})", "version"},
      {R"({"consent_required": "yes"})", "consent_required"},
      {R"({"test_devices": "abc"})", "test_devices"},
      {R"({"test_devices": [1]})", "test_devices"},
      {R"({"telemetry_base_url": 5})", "telemetry_base_url"},
      {R"({"save_key": [")" + secret + R"("]})", "save_key"},
      // A raw line break inside the key's string is bad JSON; the text is not echoed.
      {"{\"save_key\": \"" + secret.substr(0, 32) + "\n" + secret.substr(32) + "\"}",
       "control character"},
      {std::string(100'000, '[') + std::string(100'000, ']'), "nested deeper"},
  };
  for (const Case& c : cases) {
    Storage::WriteAllText(file, c.json);
    try {
      platform::Settings::LoadFile(file);
      ADD_FAILURE() << c.json.substr(0, 80);
    } catch (const platform::SettingsError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.key), std::string::npos) << what;
      EXPECT_NE(what.find("settings.json"), std::string::npos) << what;
      EXPECT_EQ(what.find(secret.substr(0, 16)), std::string::npos) << what;
      EXPECT_EQ(what.find(secret.substr(40)), std::string::npos) << what;
    }
  }
  // A file that is a folder is an error, not an abort.
  EXPECT_THROW(platform::Settings::LoadFile(h.dataDir()), platform::SettingsError);
  // The shipped settings pass.
  EXPECT_NO_THROW(
      platform::Settings::LoadFile(std::filesystem::path(INKBLADE_CONTENT_DIR) / "settings.json"));
}

// Reads say why they fail: a missing file is absent, a folder is unreadable, neither throws.
TEST(StorageTest, ReadsTellAbsentFromUnreadable) {
  testing_support::Harness h;
  EXPECT_TRUE(Storage::Read(h.dataDir() / "missing").absent());
  const auto folder = Storage::Read(h.dataDir());
  EXPECT_TRUE(folder.unreadable());
  EXPECT_FALSE(folder.reason.empty());
  Storage::WriteAllText(h.dataDir() / "f", "abc");
  const auto file = Storage::Read(h.dataDir() / "f");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), "abc");
}
