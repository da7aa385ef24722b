// The save file and the level log under faults: a crash at every step of their atomic writes,
// disk-full / permission / read-only errors at each step that can fail, and every byte flip and
// truncation of a real save and a real log. Each crash runs in a child process that ends itself
// at the chosen moment; the parent then starts again from what is on disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"
#include "services/APIManager.h"
#include "support/Harness.h"

namespace {

using platform::Storage;
using platform::WriteStep;

constexpr WriteStep kSteps[] = {WriteStep::Created, WriteStep::ShortWrite, WriteStep::Flushed,
                                WriteStep::Renamed, WriteStep::FolderFlushed};
// 0 stands for a crash; the others are the errors a write can meet.
constexpr int kKinds[] = {0, ENOSPC, EACCES, EROFS};

struct Fault {
  std::string target;  // "udde" or "lhdde"
  WriteStep step;
  int kind;        // 0: the process ends there; else the errno the step fails with
  int occurrence;  // which write of that file (from 1)
};

std::string Describe(const Fault& f) {
  return f.target + " step " + std::to_string(static_cast<int>(f.step)) + " kind " +
         std::to_string(f.kind) + " write " + std::to_string(f.occurrence);
}

QRN::LogT Record(uint32_t level, uint32_t gold) {
  QRN::LogT log;
  log.bundle_id = "com.inkblade.game";
  log.os = "AOS";
  log.muid = PlayerData::Instance().Muid;
  log.level = level;
  log.usergold = gold;
  log.star = "100";
  return log;
}

// One level end as the game makes it: the record is queued before the profile is written.
void LevelEnd(APIManager& api, uint32_t level) {
  auto& profile = PlayerData::Instance();
  PlayerData::SaveBatch batch(profile);
  profile.SetStar(static_cast<int32_t>(level), 1, true);
  profile.gold += 10;
  profile.Save();
  api.AddEvent(Record(level, profile.gold));
}

std::vector<uint32_t> LoggedLevels(APIManager& api) {
  api.LoadEvent();
  std::vector<uint32_t> levels;
  for (const auto& log : api.levelLogQueue) levels.push_back(log.level);
  return levels;
}

class StorageFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Memory-backed when the machine has it: hundreds of flushed writes then cost nothing.
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) {
      std::string pattern = "/dev/shm/inkblade-faults-XXXXXX";
      if (::mkdtemp(pattern.data())) {
        shm = pattern;
        Storage::SetPersistentDataPath(shm);
      }
    }
    api = APIManager::Instance();
    ASSERT_NE(api, nullptr);
    api->LoadEvent();
    PlayerData::Instance().Init();
    PlayerData::Instance().gold = 100;
    ASSERT_TRUE(PlayerData::Instance().Save());
    muid = PlayerData::Instance().Muid;
    for (uint32_t level : {101u, 102u}) api->AddEvent(Record(level, 100));
  }

  // Runs `levelEnds` level ends in a child process with `fault` injected; then checks the next
  // start from disk. Returns false (with a failure) when anything was lost. `inFrames`: each
  // level end happens inside a frame, as in the game, so its writes go to the writer thread and
  // the child ends as the game does, waiting for them.
  bool RunChild(const Fault& fault, int levelEnds, bool inFrames = false) {
    const uint32_t goldBefore = PlayerData::Instance().gold;
    const auto levelsBefore = LoggedLevels(*api);
    const pid_t pid = ::fork();
    if (pid == 0) {
      int seen = 0;
      Storage::SetWriteHookForTest([&](WriteStep step, const std::filesystem::path& target) {
        if (target.filename() != fault.target || step != fault.step) return 0;
        if (++seen != fault.occurrence) return 0;
        if (fault.kind == 0) ::_exit(0);
        return fault.kind;
      });
      auto levelEnd = [&](int level) {
        if (!inFrames) return LevelEnd(*api, static_cast<uint32_t>(level));
        platform::MainThread::Post([&, level] { LevelEnd(*api, static_cast<uint32_t>(level)); });
        h.RunFrame();
      };
      for (int i = 1; i <= levelEnds; ++i) levelEnd(i);
      // After an error the game plays on: one more level end writes everything out.
      if (fault.kind != 0) levelEnd(levelEnds + 1);
      Storage::WaitForWrites();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(fault);

    // The next start.
    PlayerData::ResetForTest();
    auto& profile = PlayerData::Instance();
    Storage::RemoveStaleTempFiles(Storage::persistentDataPath());
    const auto outcome = profile.Load();
    const auto levels = LoggedLevels(*api);
    bool ok = true;
    auto check = [&](bool condition, const std::string& what) {
      if (!condition) {
        ADD_FAILURE() << Describe(fault) << ": " << what;
        ok = false;
      }
    };
    check(outcome == PlayerData::LoadOutcome::Loaded, "the profile did not load");
    check(profile.Muid == muid, "a new profile replaced the old one");
    const int ends = fault.kind == 0 ? levelEnds : levelEnds + 1;
    const int savedEnds = static_cast<int>(profile.gold - goldBefore) / 10;
    check(profile.gold >= goldBefore && (profile.gold - goldBefore) % 10 == 0 && savedEnds <= ends,
          "the gold is neither an old nor a new value: " + std::to_string(profile.gold));
    if (fault.kind != 0) check(savedEnds == ends, "progress after the error was lost");
    // Every old record, then the new ones in order, at least as far as the profile got.
    check(levels.size() >= levelsBefore.size() &&
              std::equal(levelsBefore.begin(), levelsBefore.end(), levels.begin()),
          "an old record was lost");
    const size_t newRecords = levels.size() - std::min(levels.size(), levelsBefore.size());
    check(static_cast<int>(newRecords) >= savedEnds, "a record of a saved level end was lost");
    for (size_t i = 0; i < newRecords; ++i)
      check(levels[levelsBefore.size() + i] == i + 1, "records out of order");
    for (const auto& entry : std::filesystem::directory_iterator(Storage::persistentDataPath()))
      check(entry.path().filename().string().find(".tmp") == std::string::npos,
            "a temporary file was left: " + entry.path().string());

    // Back to the state before the child for the next case.
    profile.gold = goldBefore;
    profile.Save();
    api->levelLogQueue.clear();
    for (uint32_t level : levelsBefore) api->levelLogQueue.push_back(Record(level, 100));
    api->SaveEvent();
    return ok;
  }

  void TearDown() override {
    std::error_code ec;
    if (!shm.empty()) std::filesystem::remove_all(shm, ec);
  }

  testing_support::Harness h;
  std::filesystem::path shm;
  APIManager* api = nullptr;
  std::string muid;
};

TEST_F(StorageFaultTest, ACrashOrErrorAtAnyWriteStepLosesNeitherProgressNorRecords) {
  int children = 0, crashes = 0, errors = 0;
  // Every step, kind and target, at the first, second and third write of the file.
  for (const char* target : {"udde", "lhdde"})
    for (WriteStep step : kSteps)
      for (int kind : kKinds) {
        if (kind != 0 && (step == WriteStep::Renamed || step == WriteStep::FolderFlushed))
          continue;  // after the rename the new file is in place; only a crash is possible
        for (int occurrence = 1; occurrence <= 3; ++occurrence) {
          ASSERT_TRUE(RunChild({target, step, kind, occurrence}, 3));
          ++children;
          (kind == 0 ? crashes : errors) += 1;
        }
      }
  // Then a seeded random sweep for a bounded time.
  std::mt19937 random(20261225);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end && children < 400) {
    const WriteStep step = kSteps[random() % 5];
    int kind = kKinds[random() % 4];
    if (step == WriteStep::Renamed || step == WriteStep::FolderFlushed) kind = 0;
    const int levelEnds = 1 + static_cast<int>(random() % 4);
    const Fault fault{random() % 2 ? "udde" : "lhdde", step, kind,
                      1 + static_cast<int>(random() % levelEnds)};
    ASSERT_TRUE(RunChild(fault, levelEnds));
    ++children;
    (kind == 0 ? crashes : errors) += 1;
  }
  std::printf(
      "storage faults: %d child runs, %d injected crashes, %d injected errors, nothing lost\n",
      children, crashes, errors);
}

// The same faults when the level ends happen inside frames and the writer thread does the disk
// work: the queue keeps the record before the profile and the records in order.
TEST_F(StorageFaultTest, TheSamePromisesHoldWhenTheWriterThreadWrites) {
  for (const char* target : {"udde", "lhdde"})
    for (WriteStep step : kSteps)
      for (int kind : kKinds) {
        if (kind != 0 && (step == WriteStep::Renamed || step == WriteStep::FolderFlushed)) continue;
        for (int occurrence = 1; occurrence <= 3; ++occurrence)
          ASSERT_TRUE(RunChild({target, step, kind, occurrence}, 3, true));
      }
}

// A symlink planted where a temporary file would go is never followed: the temporary name is
// unpredictable and opened exclusively, so a planted link is left alone.
TEST_F(StorageFaultTest, TemporaryFilesAreExclusiveAndStaleOnesAreRemoved) {
  const auto dir = Storage::persistentDataPath();
  const auto victim = dir / "victim";
  Storage::WriteAllText(victim, "untouched");
  // Links at every name an old writer would have used with this process id.
  for (int n = 0; n < 8; ++n)
    std::filesystem::create_symlink(
        victim, dir / (".udde.tmp" + std::to_string(::getpid()) + "-" + std::to_string(n)));
  ASSERT_TRUE(PlayerData::Instance().Save());
  EXPECT_EQ(Storage::ReadAllText(victim), "untouched");

  // A dead writer's temporary file goes at the next start; a live writer's stays.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  const auto stale = dir / (".lhdde.tmp" + std::to_string(pid) + "-0123456789abcdef");
  const auto live = dir / (".udde.tmp" + std::to_string(::getppid()) + "-0123456789abcdef");
  Storage::WriteAllText(stale, "half");
  Storage::WriteAllText(live, "half");
  PlayerData::ResetForTest();
  PlayerData::Instance().Init();
  EXPECT_FALSE(Storage::Exists(stale));
  EXPECT_TRUE(Storage::Exists(live));
  EXPECT_TRUE(Storage::Exists(victim));
}

// Every single-byte flip and every truncation of a real save and a real log: nothing crashes, the
// damaged bytes stay on disk (in place or moved aside), and a save after loading never destroys
// them.
TEST_F(StorageFaultTest, EveryFlipAndTruncationOfARealSaveAndLogKeepsTheBytes) {
  auto& seed = PlayerData::Instance();
  seed.SetStar(3, 2, true);
  seed.SetWeapon(3, std::vector<platform::Vector2>{{0, 0}, {1, 2}, {3, 1}}, 12);
  seed.SetInventoryItem("SKIN002", 1);
  ASSERT_TRUE(seed.Save());
  const auto save = *Storage::ReadAllBytes(PlayerData::SavePath());
  const auto log = *Storage::ReadAllBytes(api->logPath);
  const auto savePath = std::filesystem::path(PlayerData::SavePath());
  const auto dir = savePath.parent_path();

  auto onDisk = [&](const std::vector<uint8_t>& bytes, const std::filesystem::path& path) {
    if (Storage::ReadAllBytes(path) == bytes) return true;
    for (const auto& copy : Storage::AsideCopies(path))
      if (Storage::ReadAllBytes(copy) == bytes) return true;
    return false;
  };
  auto clearAside = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename().string().find(".bad-") != std::string::npos)
        std::filesystem::remove(entry.path());
  };

  std::vector<std::vector<uint8_t>> saves, logs;
  for (size_t i = 0; i < save.size(); ++i) {
    saves.push_back(save);
    saves.back()[i] ^= 0xFF;
  }
  for (size_t n = 0; n < save.size(); ++n) saves.emplace_back(save.begin(), save.begin() + n);
  for (size_t i = 0; i < log.size(); ++i) {
    logs.push_back(log);
    logs.back()[i] ^= 0xFF;
  }
  for (size_t n = 0; n < log.size(); ++n) logs.emplace_back(log.begin(), log.begin() + n);

  int kept = 0;
  for (const auto& bytes : saves) {
    Storage::WriteAllBytes(savePath, bytes);
    PlayerData::ResetForTest();
    auto& profile = PlayerData::Instance();
    const auto outcome = profile.Load();
    if (outcome != PlayerData::LoadOutcome::Loaded) profile.Save();  // as a start would
    ASSERT_TRUE(onDisk(bytes, savePath)) << "save byte change " << &bytes - &saves[0];
    ++kept;
    clearAside();
  }
  for (const auto& bytes : logs) {
    Storage::WriteAllBytes(api->logPath, bytes);
    api->LoadEvent();
    ASSERT_TRUE(onDisk(bytes, api->logPath)) << "log byte change " << &bytes - &logs[0];
    ++kept;
    clearAside();
  }
  std::printf(
      "byte changes: %zu flips and %zu truncations of a %zu-byte save, %zu flips and %zu "
      "truncations of a %zu-byte log, %d kept on disk\n",
      save.size(), save.size(), save.size(), log.size(), log.size(), log.size(), kept);
}

}  // namespace
