/*
 * Checks what reaches the analytics service when AnalyticsEventManager is called: the event name,
 * the numbered bucket at its end, and the parameters. A recording service replaces the current
 * one, so a call made through the manager ends up in a list the test can read. The tests that send
 * events or start analytics build a Harness first and then install the recorder. The name test
 * needs neither, because it only compares the text returned for each EventType.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Settings.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "services/AnalyticsEventManager.h"
#include "support/Harness.h"

using platform::AnalyticsParams;
using platform::RecordingAnalyticsService;
using testing_support::Harness;

namespace {

RecordingAnalyticsService& InstallRecorder() {
  auto recorder = std::make_unique<RecordingAnalyticsService>();
  // Take the reference before the move. Afterwards the local pointer is null, and the service is
  // owned through AnalyticsService, so callers must not use the reference once another service is
  // installed.
  auto& ref = *recorder;
  platform::AnalyticsService::SetCurrent(std::move(recorder));
  return ref;
}

}  // namespace

TEST(AnalyticsEventManagerTest, EachOperationSendsOneEventWithItsBucketAndParametersInOrder) {
  Harness h;
  auto& recorder = InstallRecorder();
  using M = AnalyticsEventManager;
  struct Case {
    const char* what;
    // Runs only inside the loop below, so building the table sends nothing.
    std::function<void()> send;
    std::string name;
    AnalyticsParams params;
  };
  // Level indexes count from 0, while the number sent counts from 1. A bucket holds 300 levels:
  // index 299 gives 299 / 300 + 1 = 1 and sends "300", and index 300 gives bucket 2 and sends
  // "301". In GameEnd the first flag adds StageTotal_First and the second adds StageWin. The third
  // adds StageWin_First only together with a win, which is why the failed first attempt sends just
  // two parameters although its third flag is set.
  const Case cases[] = {
      {"first win of the first level",
       [] { M::GameEnd(0, true, true, true); },
       "GameEnd1",
       {{"StageTotal", "1"},
        {"StageTotal_First", "1"},
        {"StageWin", "1"},
        {"StageWin_First", "1"}}},
      {"last level of bucket 1",
       [] { M::GameEnd(299, false, false, false); },
       "GameEnd1",
       {{"StageTotal", "300"}}},
      {"first level of bucket 2",
       [] { M::GameEnd(300, false, true, false); },
       "GameEnd2",
       {{"StageTotal", "301"}, {"StageWin", "301"}}},
      {"bucket 3",
       [] { M::GameEnd(600, false, false, false); },
       "GameEnd3",
       {{"StageTotal", "601"}}},
      {"failed first attempt",
       [] { M::GameEnd(5, true, false, true); },
       "GameEnd1",
       {{"StageTotal", "6"}, {"StageTotal_First", "6"}}},
      {"later first win",
       [] { M::GameEnd(5, false, true, true); },
       "GameEnd1",
       {{"StageTotal", "6"}, {"StageWin", "6"}, {"StageWin_First", "6"}}},
      {"hint used",
       [] { M::GameEndItem(4, true); },
       "GameEndItem1",
       {{"Stage", "5"}, {"Hint", "5"}}},
      {"no hint", [] { M::GameEndItem(300, false); }, "GameEndItem2", {{"Stage", "301"}}},
      {"first start", [] { M::GameStartFirst(299); }, "GameStart1", {{"StageStartFirst", "300"}}},
      {"ready shown", [] { M::Ready(300, EventType::Total); }, "Ready2", {{"Total", "301"}}},
      {"ready played", [] { M::Ready(0, EventType::Play); }, "Ready1", {{"Play", "1"}}},
      {"failure choice",
       [] { M::FlowInGame(EventType::Failure, EventType::RETRY_HINT_GOLD_SALE); },
       "FlowInGame",
       {{"Failure", "RETRY_HINT_GOLD_SALE"}}},
      {"pause home",
       [] { M::FlowInGame(EventType::Pause, EventType::HOME); },
       "FlowInGame",
       {{"Pause", "HOME"}}},
      {"daily claim",
       [] { M::BuyReward(EventType::Daily, "SHOP701"); },
       "BuyReward",
       {{"Daily", "SHOP701"}}},
      {"vip reward", [] { M::BuyReward(EventType::VIP, ""); }, "BuyReward", {{"VIP", ""}}},
      {"ad hint", [] { M::BuyReward(EventType::AD, "SHOP602"); }, "BuyReward", {{"AD", "SHOP602"}}},
      {"first gold spend",
       [] { M::AfterFirstGold("SHOP604"); },
       "AfterFirstGold",
       {{"Total", "SHOP604"}}},
      {"raw event",
       [] {
         // The keys are passed as b, then a, and the expected list keeps that order.
         M::LogEvent("Custom", {{"b", "2"}, {"a", "1"}});
       },
       "Custom",
       {{"b", "2"}, {"a", "1"}}},
  };
  for (const Case& c : cases) {
    // All rows share the same checks, so the trace is what tells which row failed.
    SCOPED_TRACE(c.what);
    // The recorder is shared by all rows. Without this the second row would find two events and
    // fail the count below.
    recorder.events.clear();
    c.send();
    // Stops the test when nothing was recorded, since events[0] would then read past the end. The
    // remaining rows are not run in that case.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, c.name);
    EXPECT_EQ(recorder.events[0].params, c.params);
  }
}

// These texts become parameter keys and values: FlowInGame with Pause and HOME sends the key
// "Pause" with the value "HOME". Changing one therefore changes the events sent. The last row
// casts the number 1 to the enum and expects its digits in place of a name.
TEST(AnalyticsEventManagerTest, EventTypeNamesAreSentAsWritten) {
  const std::pair<EventType, const char*> names[] = {
      {EventType::Gold, "Gold"},
      {EventType::Daily, "Daily"},
      {EventType::AD, "AD"},
      {EventType::VIP, "VIP"},
      {EventType::HOME, "HOME"},
      {EventType::RETRY, "RETRY"},
      {EventType::RETRY_HINT, "RETRY_HINT"},
      {EventType::RETRY_HINT_AD, "RETRY_HINT_AD"},
      {EventType::RETRY_HINT_GOLD, "RETRY_HINT_GOLD"},
      {EventType::RETRY_HINT_GOLD_SALE, "RETRY_HINT_GOLD_SALE"},
      {EventType::NEXT, "NEXT"},
      {EventType::SHARE, "SHARE"},
      {EventType::Success, "Success"},
      {EventType::Failure, "Failure"},
      {EventType::Pause, "Pause"},
      {EventType::Play, "Play"},
      {EventType::Hint, "Hint"},
      {EventType::Preview, "Preview"},
      {EventType::Shop, "Shop"},
      {EventType::Close, "Close"},
      {EventType::Total, "Total"},
      {static_cast<EventType>(1), "1"},
  };
  for (const auto& [type, name] : names) EXPECT_EQ(EventTypeName(type), name);
}

TEST(AnalyticsEventManagerTest, InitAnalyticsChecksDependenciesAndStartsWithTheSettingsKey) {
  Harness h;
  // The start configuration is expected to carry this value, so it has to be in Settings before
  // InitAnalytics runs.
  platform::Settings::Set("analytics_key", "ABCDEFGHIJ0123456789");
  auto& recorder = InstallRecorder();
  AnalyticsEventManager::InitAnalytics();
  EXPECT_EQ(recorder.dependencyChecks, 1);
  // The lines below dereference config, so the test must end here if analytics was not started.
  ASSERT_TRUE(recorder.config);
  EXPECT_TRUE(recorder.config->crashReporting);
  EXPECT_FALSE(recorder.config->sdkLogging);
  EXPECT_EQ(recorder.config->logLevel, platform::AnalyticsLogLevel::Debug);
  EXPECT_EQ(recorder.config->apiKey, "ABCDEFGHIJ0123456789");
}
