/*
 * Runs the desktop analytics and attribution services in a harness's data directory and reads back
 * the JSON lines they leave on disk. The analytics service writes nothing until Start, whose
 * settings form the first line; events and crashes follow in the order reported. Events logged
 * inside a frame pass through a writer thread, so that test waits for the writes before reading.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/MainThread.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/storage/Storage.h"
#include "support/Harness.h"

using platform::DesktopAnalyticsService;
using testing_support::Harness;

namespace {

// A missing file gives an empty list, and a line that is not JSON makes the parser throw, which
// fails the test. ordered_json keeps keys as written, so dumps can be compared as text.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& path) {
  std::vector<nlohmann::ordered_json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}

}  // namespace

TEST(DesktopAnalyticsServiceTest, EventsAfterStartAreAppendedAsJsonLinesWithoutTheKey) {
  Harness h;
  DesktopAnalyticsService service;
  service.LogEvent("Early", {{"a", "1"}});
  service.ReportCrash("early crash");
  EXPECT_FALSE(std::filesystem::exists(DesktopAnalyticsService::FilePath()));

  platform::AnalyticsConfig config;
  config.crashReporting = true;
  config.logLevel = platform::AnalyticsLogLevel::Debug;
  config.apiKey = "SECRETKEY0123456789A";
  service.Start(config);
  service.LogEvent("GameEnd1", {{"StageTotal", "1"}, {"StageWin", "1"}});
  service.LogEvent("BuyReward", {{"VIP", ""}});
  service.ReportCrash("uncaught exception: boom");

  const auto path = DesktopAnalyticsService::FilePath();
  EXPECT_EQ(path.parent_path(), h.dataDir());
  const auto lines = Lines(path);
  // The start line, two events and the crash: the two early calls were dropped, not held back
  // until Start.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["start"]["crashReporting"], true);
  EXPECT_EQ(lines[0]["start"]["logLevel"], "debug");
  EXPECT_EQ(lines[1]["event"], "GameEnd1");
  EXPECT_EQ(lines[1]["params"].dump(), R"({"StageTotal":"1","StageWin":"1"})");
  EXPECT_EQ(lines[2]["params"].dump(), R"({"VIP":""})");
  EXPECT_EQ(lines[3]["crash"], "uncaught exception: boom");
  // The key is looked for in the raw text, so it would be found under whatever name it was
  // written.
  std::ifstream raw(path);
  const std::string text((std::istreambuf_iterator<char>(raw)), {});
  EXPECT_EQ(text.find("SECRETKEY"), std::string::npos);
}

// Inside a frame the lines go through the writer thread, in order; a crash's line is written at
// once, after the lines queued before it.
TEST(DesktopAnalyticsServiceTest, LinesOfAFrameKeepTheirOrderAndACrashComesAfterThem) {
  Harness h;
  DesktopAnalyticsService service;
  platform::AnalyticsConfig config;
  config.crashReporting = true;
  service.Start(config);
  // Post makes the calls run inside RunFrame, which is what sends the events through the writer
  // thread.
  platform::MainThread::Post([&] {
    service.LogEvent("GameEnd1", {{"StageTotal", "1"}});
    service.LogEvent("GameEndItem1", {{"Stage", "1"}});
    service.ReportCrash("boom");
  });
  h.RunFrame();
  platform::Storage::WaitForWrites();
  const auto lines = Lines(DesktopAnalyticsService::FilePath());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1]["event"], "GameEnd1");
  EXPECT_EQ(lines[2]["event"], "GameEndItem1");
  EXPECT_EQ(lines[3]["crash"], "boom");
}

// Revenue reports need no Start. The dump also fixes the order of the keys and that the revenue
// stays a number, not a string.
TEST(DesktopAnalyticsServiceTest, AdRevenueReportsAreAppendedToTheirOwnFile) {
  Harness h;
  platform::DesktopAttributionService attribution;
  attribution.ReportAdRevenue({"TestAds", "USD", 0.0125, "AdapterA"});
  attribution.ReportAdRevenue({"TestAds", "KRW", 12.0, ""});
  const auto lines = Lines(platform::DesktopAttributionService::FilePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0]["adRevenue"].dump(),
      R"({"adPlatform":"TestAds","currency":"USD","revenue":0.0125,"networkName":"AdapterA"})");
  EXPECT_EQ(lines[1]["adRevenue"]["currency"], "KRW");
}

TEST(DesktopAnalyticsServiceDeathTest, AnUncaughtExceptionIsReportedBeforeTheProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's data directory
  Harness h;
  // Only the child process builds the service and dies; the parent goes on and reads the file the
  // child left. The empty pattern accepts any error output.
  EXPECT_DEATH(
      {
        DesktopAnalyticsService service;
        platform::AnalyticsConfig config;
        config.crashReporting = true;
        service.Start(config);
        // What the runtime does with an exception nothing catches.
        try {
          throw std::runtime_error("level table missing");
        } catch (...) {
          // Inside the handler the exception is still the current one, so a terminate handler can
          // read its message for the crash line.
          std::terminate();
        }
      },
      "");
  const auto lines = Lines(DesktopAnalyticsService::FilePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["crash"], "uncaught exception: level table missing");
}
