/*
 * Tests the manager that queues level results, saves them to a log file and posts them one at a
 * time to a telemetry server. A record enters through AddEvent, is written to disk, and leaves
 * queue and file only after the server has accepted it. The fixture's Step runs one frame, freezes
 * simulated time while a request is on the wire, and notes request starts and file sizes, from
 * which the tests check the pacing: one second after a success, ten after a failure or an empty
 * look. The country code, damaged or unreadable files and a restart are covered as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/net/WebRequestSystem.h"
#include "platform/services/TalvoHelper.h"
#include "platform/storage/Storage.h"
#include "services/APIManager.h"
#include "support/Harness.h"
#include "support/TestHttpServer.h"

using platform::Storage;
using platform::Time;
using testing_support::Harness;

namespace {

// Leaves record_id unset, so any id seen later was given by the manager.
QRN::LogT SampleLog(uint32_t level) {
  QRN::LogT log;
  log.bundle_id = "com.inkblade.game";
  log.os = "AOS";
  log.nation = "KR";
  log.muid = "AB12CD34EF";
  log.version = "0.1.0";
  log.level = level;
  log.sueccessyn = false;
  log.star = "000";
  log.gametime = 12.5f;
  log.skinid = "SKIN000";
  log.usergold = 120;
  log.hintyn = 0;
  log.inkamount = 40;
  return log;
}

// The records in the log file, head first; nothing when it is missing or invalid.
std::optional<std::vector<QRN::LogT>> ReadLogFile(const std::filesystem::path& path) {
  const auto bytes = Storage::ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  // FlatBuffers accessors trust the offsets stored in the buffer, so the bytes are verified before
  // anything is read from them.
  flatbuffers::Verifier verifier(bytes->data(), bytes->size());
  if (!QRN::VerifyLevelLogBuffer(verifier)) return std::nullopt;
  std::vector<QRN::LogT> out;
  auto unpacked = QRN::GetLevelLog(bytes->data())->UnPack();
  for (auto& log : unpacked->history) out.push_back(*log);
  // UnPack hands over a plain owning pointer. The records are copied out above, so the tree can be
  // deleted here.
  delete unpacked;
  return out;
}

std::filesystem::path LogFile(const Harness& h) { return h.dataDir() / "lhdde"; }

int64_t Level(const testing_support::TestHttpServer::Received& r) {
  // The server receives every value as text, so the level is read as a string and then converted.
  return std::stoll(nlohmann::json::parse(r.body).at("level").get<std::string>());
}

class StubTalvoHelper final : public platform::TalvoHelper {
 public:
  // An empty optional makes the stub throw; the counter may be null.
  explicit StubTalvoHelper(std::optional<std::string> answer, int* asked = nullptr)
      : answer_(std::move(answer)), asked_(asked) {}
  std::string DeviceCountryCode() override {
    // Counted before the throw, so failed calls are included.
    if (asked_) ++*asked_;
    if (!answer_) throw std::runtime_error("plug-in missing");
    return *answer_;
  }

 private:
  std::optional<std::string> answer_;
  int* asked_;
};

}  // namespace

TEST(APIManagerCountryTest, UpperCaseOrNone) {
  Harness h;
  // An empty answer and a throwing plug-in both end as NONE.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {"kr", "KR"}, {"KR", "KR"}, {"us", "US"}, {"", "NONE"}, {std::nullopt, "NONE"}};
  for (const auto& [answer, expected] : cases) {
    platform::TalvoHelper::SetCurrent(std::make_unique<StubTalvoHelper>(answer));
    EXPECT_EQ(APIManager::GetCountryCode(), expected) << answer.value_or("(throws)");
  }
}

TEST(APIManagerCountryTest, ThePluginIsAskedOnceUntilAnotherIsInstalled) {
  Harness h;
  // The second round makes the plug-in throw, which shows that a failure is remembered like an
  // answer. Its count of 1 also shows that installing a new helper drops the remembered value;
  // otherwise the count would be 0.
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>("kr"), std::optional<std::string>()}) {
    int asked = 0;
    platform::TalvoHelper::SetCurrent(std::make_unique<StubTalvoHelper>(answer, &asked));
    const std::string first = APIManager::GetCountryCode();
    EXPECT_EQ(APIManager::GetCountryCode(), first);
    EXPECT_EQ(APIManager::GetCountryCode(), first);
    EXPECT_EQ(asked, 1) << first;
  }
}

TEST(APIManagerInstanceTest, OnePersistentObjectNamedApiManager) {
  Harness h;
  APIManager* manager = APIManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(APIManager::Instance(), manager);
  EXPECT_EQ(manager->gameObject().name(), "ApiManager");
  h.scene().DestroyNonPersistent();
  // Gives any delayed destruction time to happen before the object is looked up by name.
  h.RunFrames(2);
  EXPECT_EQ(platform::GameObject::Find("ApiManager"), &manager->gameObject());
  EXPECT_EQ(APIManager::Instance(), manager);
}

#ifdef INKBLADE_HAVE_HTTPLIB

using testing_support::TestHttpServer;

namespace {

// A world with the manager and a local telemetry server. Frames advance simulated real time,
// except while a request is on the wire: then the driver waits for the network without letting
// time pass, so every pacing figure below is exact to a frame whatever the machine's speed.
class APIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::Set("telemetry_base_url", server.baseUrl());
    platform::Debug::SetListener([this](platform::Debug::Level level, std::string_view line) {
      if (level == platform::Debug::Level::Error) errors.emplace_back(line);
    });
    manager = APIManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->LoadEvent();
  }

  // Runs one frame and records what changed across it. The request flag and queue length are
  // sampled first, because a start or a removal shows only as a difference between before and
  // after.
  void Step() {
    auto* net = h.engine().GetSystem<platform::WebRequestSystem>();
    const bool wasRunning = manager->isRequestRunning;
    const size_t queued = manager->levelLogQueue.size();
    if (net->activeCount() > 0) {
      // The limit counts over the whole test: 1000 waits of up to 10 ms stop a silent server from
      // hanging the run.
      ASSERT_LT(++networkWaits, 1000) << "the server did not answer";
      net->Wait(10);
      // A zero-length frame lets the manager handle the network's answer without moving the
      // simulated clock.
      h.engine().RunFrame(0);
    } else {
      h.RunFrame();
    }
    if (!wasRunning && manager->isRequestRunning) starts.push_back(Time::realtimeSinceStartup());
    if (manager->levelLogQueue.size() != queued) {
      const auto file = ReadLogFile(LogFile(h));
      // -1 marks a file that is missing or fails verification, which keeps it apart from a valid
      // log with 0 records.
      fileSizes.push_back(file ? static_cast<int>(file->size()) : -1);
    }
  }

  // Runs for `seconds` of simulated real time.
  void RunSeconds(double seconds) {
    const double end = Time::realtimeSinceStartup() + seconds;
    // The step limit ends the loop even if time stands still, as it does while a request is on the
    // wire.
    for (int i = 0; i < 1'000'000 && Time::realtimeSinceStartup() < end; ++i) Step();
  }

  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 120) {
    const double end = Time::realtimeSinceStartup() + maxSeconds;
    for (int i = 0; i < 1'000'000 && !done() && Time::realtimeSinceStartup() < end; ++i) Step();
    // The condition is asked once more, so one that came true on the very last step still counts;
    // false means that the time or step limit was reached.
    return done();
  }

  static std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> out;
    // N times give N - 1 gaps, and none for fewer than two, so tests check the number of starts
    // before they loop over gaps.
    for (size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
    return out;
  }

  Harness h;
  TestHttpServer server;
  APIManager* manager = nullptr;
  std::vector<std::string> errors;
  std::vector<double> starts;  // simulated real time of each request start
  std::vector<int> fileSizes;  // records in the file after each queue change
  int networkWaits = 0;
};

// Start times can only be as fine as one frame, so the pacing checks allow two frames of delay.
constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST_F(APIManagerTest, PostsTheRecordAsIndentedJsonOfStrings) {
  QRN::LogT log = SampleLog(4 + 1);  // level index 4
  log.sueccessyn = true;
  log.star = "103";
  log.gametime = 37.25f;
  log.usergold = 1006;
  log.hintyn = 2;
  log.inkamount = 255;
  manager->AddEvent(log);
  // The server counts a request before the manager has handled the answer, so the test also waits
  // for the flag to fall; until then the record could still be queued.
  ASSERT_TRUE(RunUntil([&] { return server.requestCount() == 1 && !manager->isRequestRunning; }));

  const auto received = server.requests()[0];
  EXPECT_EQ(received.method, "POST");
  EXPECT_EQ(received.path, "/api3/LevelSet_Zor/index/format/json");
  EXPECT_EQ(received.contentType, "application/json");
  // The text is compared whole, so member order, two-space indentation, Y for true and the quotes
  // around numbers are all part of what is checked.
  EXPECT_EQ(received.body,
            "{\n"
            "  \"bundle_id\": \"com.inkblade.game\",\n"
            "  \"os\": \"AOS\",\n"
            "  \"nation\": \"KR\",\n"
            "  \"muid\": \"AB12CD34EF\",\n"
            "  \"version\": \"0.1.0\",\n"
            "  \"level\": \"5\",\n"
            "  \"sueccessyn\": \"Y\",\n"
            "  \"star\": \"103\",\n"
            "  \"gametime\": \"37.25\",\n"
            "  \"skinid\": \"SKIN000\",\n"
            "  \"usergold\": \"1006\",\n"
            "  \"hintyn\": \"2\",\n"
            "  \"inkamount\": \"255\"\n"
            "}");
  // The record's id goes as a header (the body keeps its thirteen members), so a record sent
  // twice can be dropped by the server.
  EXPECT_EQ(received.idempotencyKey.size(), 32u);
  EXPECT_TRUE(manager->levelLogQueue.empty());
  // The file remains as a valid log with no records; it is not deleted.
  EXPECT_EQ(ReadLogFile(LogFile(h))->size(), 0u);
}

TEST_F(APIManagerTest, TextFieldsAreEscapedAndNumbersUseTheShortestCLocaleForm) {
  struct Case {
    float gametime;
    const char* text;
  };
  // The shortest text that reads back as the same float is expected: 0.1f gives 0.1 and not its
  // longer double expansion.
  const Case cases[] = {
      {0.0f, "0"}, {3.0f, "3"}, {0.1f, "0.1"}, {12.345678f, "12.345678"}, {86400.5f, "86400.5"}};
  for (const Case& c : cases) {
    QRN::LogT log = SampleLog(1);
    log.gametime = c.gametime;
    log.muid = "quo\"te\\";
    log.skinid = "";  // missing: sent as an empty string
    manager->AddEvent(log);
  }
  ASSERT_TRUE(RunUntil([&] { return server.requestCount() == std::size(cases); }));
  const auto received = server.requests();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto body = nlohmann::json::parse(received[i].body);
    EXPECT_EQ(body.at("gametime"), cases[i].text);
    EXPECT_EQ(body.at("muid"), "quo\"te\\");
    EXPECT_EQ(body.at("skinid"), "");
    for (const auto& [key, value] : body.items()) EXPECT_TRUE(value.is_string()) << key;
  }
}

TEST_F(APIManagerTest, OfflineRecordsGoOutInOrderOneSecondApartAndTheFileShrinks) {
  int closedPort = 0;
  {
    TestHttpServer gone;
    // The server is started only to obtain a port and is gone at the end of the block, so
    // connecting to that port fails.
    closedPort = gone.port();
  }
  platform::Settings::Set("telemetry_base_url", "http://127.0.0.1:" + std::to_string(closedPort));
  for (uint32_t level : {1u, 2u, 3u}) manager->AddEvent(SampleLog(level));
  ASSERT_EQ(ReadLogFile(LogFile(h))->size(), 3u);

  ASSERT_TRUE(RunUntil([&] { return manager->retryCount == 1; }));
  ASSERT_FALSE(errors.empty());
  // rfind with position 0 tests for a prefix. A failed connection is logged as Error, while an
  // error status from the server is logged as HTTP Error.
  EXPECT_EQ(errors.back().rfind(": Error: ", 0), 0u) << errors.back();
  EXPECT_EQ(manager->levelLogQueue.size(), 3u);
  EXPECT_EQ(ReadLogFile(LogFile(h))->size(), 3u);

  // The connection comes back while the game is paused: the pacing runs on real time.
  platform::Settings::Set("telemetry_base_url", server.baseUrl());
  Time::SetTimeScale(0);
  // Drops the start of the failed attempt, so that only the three successful sends are measured.
  starts.clear();
  ASSERT_TRUE(RunUntil([&] { return manager->levelLogQueue.empty(); }));

  const auto received = server.requests();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(Level(received[0]), 1);
  EXPECT_EQ(Level(received[1]), 2);
  EXPECT_EQ(Level(received[2]), 3);
  // The three AddEvent calls ran outside Step and left no entry, so the sizes list only the
  // removals: 3 records become 2, 1 and 0.
  EXPECT_EQ(fileSizes, (std::vector<int>{2, 1, 0}));
  ASSERT_EQ(starts.size(), 3u);
  for (double gap : Gaps(starts)) {
    // The small allowance below one second absorbs rounding in the stored times.
    EXPECT_GE(gap, 1.0 - 1e-3);
    EXPECT_LE(gap, 1.0 + 2 * kFrame);
  }
  EXPECT_EQ(manager->retryCount, 0);
}

TEST_F(APIManagerTest, TenErrorAnswersThenSilenceForTheRunWithEveryRecordKept) {
  server.SetStatus(500);
  for (uint32_t level : {7u, 8u}) manager->AddEvent(SampleLog(level));
  // The first turn comes at 1 s and ten more follow at 10 s intervals, so the last is at about 101
  // s. The remaining time, nearly 300 s, shows the silence after it.
  RunSeconds(400);

  const auto received = server.requests();
  ASSERT_EQ(received.size(), 10u);
  for (const auto& r : received) EXPECT_EQ(Level(r), 7);  // the head only, never skipped
  // Ten tries, then the eleventh turn stops the sender instead of sending.
  ASSERT_EQ(starts.size(), 11u);
  EXPECT_NEAR(starts[0], 1.0, 2 * kFrame);
  for (double gap : Gaps(starts)) {
    EXPECT_GE(gap, 10.0 - 1e-3);
    EXPECT_LE(gap, 10.0 + 2 * kFrame);
  }
  EXPECT_EQ(manager->retryCount, 10);
  // The flag stays set after the eleventh turn, and that is what keeps further turns from
  // starting.
  EXPECT_TRUE(manager->isRequestRunning);
  EXPECT_EQ(ReadLogFile(LogFile(h))->size(), 2u);
  // The eleventh turn sends nothing, so it adds no error.
  ASSERT_EQ(errors.size(), 10u);
  EXPECT_EQ(errors[0], ": HTTP Error: HTTP/1.1 500 Internal Server Error");

  // New results still queue and reach the file, but nothing more is sent in this run.
  manager->AddEvent(SampleLog(9));
  RunSeconds(60);
  EXPECT_EQ(server.requestCount(), 10u);
  EXPECT_EQ(ReadLogFile(LogFile(h))->size(), 3u);
}

TEST_F(APIManagerTest, ASuccessAfterFailuresResetsTheCount) {
  // These answers are used up first, nine failures and then a 200; after them the fixed status 500
  // applies.
  server.QueueStatuses({500, 503, 500, 404, 500, 500, 500, 500, 500, 200});
  server.SetStatus(500);
  for (uint32_t level : {1u, 2u}) manager->AddEvent(SampleLog(level));
  bool sawReset = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The reset lasts only until the second record fails, so it is looked for after every step
        // and remembered.
        sawReset = sawReset || (manager->levelLogQueue.size() == 1 && manager->retryCount == 0);
        // A set flag with ten failures and nothing on the wire is the stopped sender; while the
        // tenth retry is still being sent, the active count is not 0.
        return manager->isRequestRunning && manager->retryCount == 10 &&
               h.engine().GetSystem<platform::WebRequestSystem>()->activeCount() == 0;
      },
      400));
  EXPECT_TRUE(sawReset);
  // Nine failures and the success for the first record, then ten full tries for the second.
  const auto received = server.requests();
  ASSERT_EQ(received.size(), 20u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Level(received[i]), 1);
  for (size_t i = 10; i < 20; ++i) EXPECT_EQ(Level(received[i]), 2);
  // starts[9] is the successful tenth try. The next record follows after one second and not after
  // the ten that a failure costs.
  EXPECT_NEAR(starts[10] - starts[9], 1.0, 2 * kFrame);
  const auto file = ReadLogFile(LogFile(h));
  ASSERT_EQ(file->size(), 1u);
  EXPECT_EQ((*file)[0].level, 2u);
}

TEST_F(APIManagerTest, WithoutAnAddressRecordsStayQueuedAndNothingIsTried) {
  platform::Settings::Set("telemetry_base_url", "");
  for (uint32_t level : {1u, 2u}) manager->AddEvent(SampleLog(level));
  RunSeconds(30);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(manager->retryCount, 0);
  // The message is built only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(ReadLogFile(LogFile(h))->size(), 2u);

  // An address given later sends them.
  platform::Settings::Set("telemetry_base_url", server.baseUrl());
  ASSERT_TRUE(RunUntil([&] { return manager->levelLogQueue.empty(); }));
  EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(APIManagerTest, AnEmptyQueueIsLookedAtEveryTenSeconds) {
  h.RunFrame();  // the manager's first frame: the first look is a second away
  const float first = manager->nextRequestTime;
  EXPECT_NEAR(first, Time::realtimeSinceStartup() + 1.0, 1e-4);
  // Goes past the first look, which finds an empty queue and sets the next one ten seconds after
  // it.
  RunSeconds(1.5);
  EXPECT_NEAR(manager->nextRequestTime, first + 10, 2 * kFrame);
  const float second = manager->nextRequestTime;
  RunSeconds(10);
  EXPECT_NEAR(manager->nextRequestTime, second + 10, 2 * kFrame);

  // A record queued between looks waits for the next one.
  manager->AddEvent(SampleLog(1));
  const float due = manager->nextRequestTime;
  // The limit of 30 s leaves room for the wait of up to ten seconds until the next look.
  ASSERT_TRUE(RunUntil([&] { return server.requestCount() == 1; }, 30));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_GE(starts[0], due - 1e-3);
  EXPECT_LE(starts[0], due + 2 * kFrame);
}

TEST_F(APIManagerTest, AFailedWriteKeepsTheRecordQueuedAndTheLevelEndGoesOn) {
  server.SetStatus(500);
  manager->AddEvent(SampleLog(1));
  // Makes the rename that ends the next write fail. The new contents never take the old file's
  // place, so the file keeps its one record while the queue holds two.
  Storage::FailNextRenameForTest();
  EXPECT_NO_THROW(manager->AddEvent(SampleLog(2)));
  EXPECT_EQ(manager->levelLogQueue.size(), 2u);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("level log not saved"), std::string::npos);
  EXPECT_EQ(ReadLogFile(LogFile(h))->size(), 1u);  // the old file is whole

  Storage::FailNextRenameForTest();
  // SaveEvent passes the error on to its caller, whereas AddEvent catches and logs it so that play
  // continues.
  EXPECT_THROW(manager->SaveEvent(), platform::IOError);
  // The forced failure applies once, so this save works and brings the file level with the queue.
  manager->SaveEvent();
  EXPECT_EQ(ReadLogFile(LogFile(h))->size(), 2u);
}

TEST_F(APIManagerTest, DamagedLogFilesAreMovedAsideAndTheQueueStartsEmpty) {
  flatbuffers::FlatBufferBuilder builder;
  QRN::LevelLogT valid;
  valid.history.push_back(std::make_unique<QRN::LogT>(SampleLog(3)));
  builder.Finish(QRN::LevelLog::Pack(builder, &valid));
  const std::vector<uint8_t> whole(builder.GetBufferPointer(),
                                   builder.GetBufferPointer() + builder.GetSize());
  // An empty file, plain text, and the first half of a valid log, which starts correctly but has
  // to fail verification.
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {'n', 'o', 't', ' ', 'a', ' ', 'l', 'o', 'g'},
      std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2),
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    // The copy's name carries the clock time, which is the same in each round, so leftovers from
    // the round before are removed first.
    std::filesystem::remove_all(h.dataDir());
    std::filesystem::create_directories(h.dataDir());
    Storage::WriteAllBytes(LogFile(h), bytes);
    errors.clear();
    manager->LoadEvent();
    EXPECT_TRUE(manager->levelLogQueue.empty());
    ASSERT_EQ(errors.size(), 1u);
    const auto copy = h.dataDir() / "lhdde.bad-20261223-100000";
    EXPECT_NE(errors[0].find(copy.string()), std::string::npos) << errors[0];
    // The damaged bytes are kept unchanged under the new name, and the original name becomes free
    // for a fresh log.
    EXPECT_EQ(Storage::ReadAllBytes(copy), bytes);
    EXPECT_FALSE(Storage::Exists(LogFile(h)));
  }
  manager->AddEvent(SampleLog(4));
  // The new file holds just the added record; nothing from the damaged one comes back.
  EXPECT_EQ(ReadLogFile(LogFile(h))->size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return manager->levelLogQueue.empty(); }));
  EXPECT_EQ(server.requestCount(), 1u);
}

// A log the game cannot read (here a folder in its place) is no empty log: it stays as it is,
// and this run's records are kept in memory and still sent.
TEST_F(APIManagerTest, AnUnreadableLogIsKeptAndNeverWrittenOver) {
  std::filesystem::create_directories(LogFile(h) / "inside");
  errors.clear();
  EXPECT_NO_THROW(manager->LoadEvent());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
  // AddEvent returns false because the record could not be saved, yet it is still queued and sent
  // below.
  EXPECT_FALSE(manager->AddEvent(SampleLog(4)));
  EXPECT_TRUE(std::filesystem::is_directory(LogFile(h) / "inside"));
  ASSERT_TRUE(RunUntil([&] { return manager->levelLogQueue.empty(); }));
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST(APIManagerRestartTest, QueuedRecordsSurviveARestartAndKeepMissingTextsMissing) {
  std::optional<std::vector<uint8_t>> file;
  {
    // The block stands for the first run of the game. The file's bytes are copied out before its
    // world goes, then written into the second world's data folder.
    Harness h;
    platform::Settings::Set("telemetry_base_url", "http://127.0.0.1:1");  // nothing listens
    APIManager* manager = APIManager::Instance();
    manager->LoadEvent();
    QRN::LogT second = SampleLog(2);
    second.muid = "";
    manager->AddEvent(SampleLog(1));
    manager->AddEvent(second);
    file = Storage::ReadAllBytes(h.dataDir() / "lhdde");
  }
  ASSERT_TRUE(file);
  flatbuffers::Verifier verifier(file->data(), file->size());
  ASSERT_TRUE(QRN::VerifyLevelLogBuffer(verifier));
  const auto* history = QRN::GetLevelLog(file->data())->history();
  ASSERT_EQ(history->size(), 2u);
  // An empty text is stored as an absent field, which FlatBuffers reads as a null pointer; a text
  // with content is present.
  EXPECT_EQ(history->Get(1)->muid(), nullptr);
  EXPECT_NE(history->Get(1)->skinid(), nullptr);
  ASSERT_NE(history->Get(0)->record_id(), nullptr);
  const std::string firstId = history->Get(0)->record_id()->str();

  Harness h;
  TestHttpServer server;
  platform::Settings::Set("telemetry_base_url", server.baseUrl());
  Storage::WriteAllBytes(h.dataDir() / "lhdde", *file);
  APIManager* manager = APIManager::Instance();
  manager->LoadEvent();
  ASSERT_EQ(manager->levelLogQueue.size(), 2u);
  EXPECT_EQ(manager->levelLogQueue[0].level, 1u);
  // The absent field comes back as an empty string, so code using the queue needs no null check.
  EXPECT_EQ(manager->levelLogQueue[1].muid, "");
  EXPECT_EQ(manager->levelLogQueue[0].record_id, firstId) << "a resend carries the same id";
  EXPECT_EQ(manager->retryCount, 0);

  auto* net = h.engine().GetSystem<platform::WebRequestSystem>();
  // The same driving as APIManagerTest::Step: time stands still while a request is on the wire,
  // and the step limit ends the loop if the queue never empties.
  for (int i = 0; i < 100'000 && !manager->levelLogQueue.empty(); ++i) {
    if (net->activeCount() > 0) {
      net->Wait(10);
      h.engine().RunFrame(0);
    } else {
      h.RunFrame();
    }
  }
  const auto received = server.requests();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(Level(received[0]), 1);
  EXPECT_EQ(Level(received[1]), 2);
  // The missing text still goes out as an empty string, so the member is present in the body.
  EXPECT_EQ(nlohmann::json::parse(received[1].body).at("muid"), "");
}

#endif
