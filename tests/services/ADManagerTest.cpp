/*
 * Tests the rewarded-advertisement manager from start-up through loading, showing, paying out and
 * retrying. The first fixture installs a scripted service whose answers each test triggers by
 * hand, and a recorder for revenue reports; the second runs the desktop service on simulated
 * frames. Service answers are queued for the main thread, so a test triggers an answer, drains the
 * queue and only then reads the status. RetryTicker replaces the retry loop's wait, and has to be
 * installed before the manager is started.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/Settings.h"
#include "platform/services/DesktopAdsService.h"
#include "platform/services/RecordingAttributionService.h"
#include "platform/services/ScriptedAdsService.h"
#include "services/ADManager.h"
#include "support/Harness.h"

namespace {

using platform::ScriptedAdsService;

// Stands in for the minute the retry loop waits: each Tick lets one wait end and returns once
// the loop has handed its check to the main thread and is waiting again.
class RetryTicker {
 public:
  // The returned function runs on the retry loop's thread and captures this object, so the ticker
  // must outlive the loop. True lets the loop make its check; false tells it to end.
  ADManager::RetryWait Wait() {
    return [this](std::stop_token stop) {
      // Tells Tick that the loop has arrived at its wait.
      waiting_.release();
      // The semaphore cannot be woken by the stop token, so the wait is cut into 5 ms slices with
      // a look at the token after each.
      while (!go_.try_acquire_for(std::chrono::milliseconds(5)))
        if (stop.stop_requested()) return false;
      return true;
    };
  }
  void Tick() {
    // The first acquire waits until the loop is waiting, and the second until it has come round
    // again, which means its check has been posted. The final release puts that second signal
    // back, so the next Tick finds waiting_ at 1 and does not block on a loop that is already
    // waiting.
    waiting_.acquire();
    go_.release();
    waiting_.acquire();
    waiting_.release();
  }

 private:
  std::counting_semaphore<> waiting_{0};
  std::binary_semaphore go_{0};
};

class ADManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<ScriptedAdsService>();
    // The plain pointer is taken before ownership moves to the service slot, and is valid only
    // while this service stays installed.
    ads = fake.get();
    platform::AdsService::SetCurrent(std::move(fake));
    auto recording = std::make_unique<platform::RecordingAttributionService>();
    attribution = recording.get();
    platform::AttributionService::SetCurrent(std::move(recording));
    ADManager::SetRetryWait(ticker.Wait());
    ADManager::OnAdStatusRewardEvent.Add([this](ADStatus s) { statuses.push_back(s); });
  }
  // The retry wait and the status listener point into this fixture, so the manager is reset here,
  // while the fixture's members still exist.
  void TearDown() override { ADManager::ResetForTest(); }

  // Starts the manager and lets the service finish its start-up.
  ADManager& Start() {
    ADManager::Init();
    ads->CompleteInit();
    // Start-up has only queued its answer so far; draining runs it, and that asks for the first
    // load.
    platform::MainThread::Drain();
    return *ADManager::Instance();
  }
  std::shared_ptr<ScriptedAdsService::Ad> LoadReady() {
    auto ad = ads->AnswerLoad();
    platform::MainThread::Drain();
    return ad;
  }

  testing_support::Harness h;
  RetryTicker ticker;
  ScriptedAdsService* ads = nullptr;
  platform::RecordingAttributionService* attribution = nullptr;
  std::vector<ADStatus> statuses;
};

TEST_F(ADManagerTest, StartsTheServiceWithTheSettingsAndLoadsOnceItIsReady) {
  // Settings go in before Init, which hands the test devices to the service.
  platform::Settings::Set("test_devices", nlohmann::json::array({"SIM", "DEV1"}));
  platform::Settings::Set("ad_unit_id", "unit/123");
  ADManager::Init();
  ADManager::Init();  // a second wake of the main scene changes nothing
  EXPECT_TRUE(ads->pauseAppWhileShowing);
  ASSERT_EQ(ads->configurations.size(), 1u);
  EXPECT_EQ(ads->configurations[0].testDeviceIds, (std::vector<std::string>{"SIM", "DEV1"}));
  EXPECT_FALSE(ads->configurations[0].childDirectedTreatmentSpecified);
  EXPECT_EQ(ADManager::Status(), ADStatus::LOADING);
  EXPECT_TRUE(ads->loadUnitIds.empty()) << "nothing loads before the service has started";

  ads->CompleteInit();
  EXPECT_TRUE(ads->loadUnitIds.empty()) << "the start-up answer is handled on the main thread";
  platform::MainThread::Drain();
  EXPECT_EQ(ads->loadUnitIds, (std::vector<std::string>{"unit/123"}));
  LoadReady();
  EXPECT_TRUE(ADManager::Instance()->IsRewardedAd());
  EXPECT_EQ(statuses, (std::vector<ADStatus>{ADStatus::READY}))
      << "LOADING to LOADING raises nothing";
}

TEST_F(ADManagerTest, NetworkOffFailsAndIsRetriedOnceAMinuteUntilItLoads) {
  auto& manager = Start();
  ads->FailLoad("network unreachable");
  platform::MainThread::Drain();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL);
  EXPECT_EQ(manager.rewardedAd, nullptr);

  // After the tick the check is queued but has not run, so the status is still the old one until
  // the drain.
  ticker.Tick();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL) << "the reload runs on the main thread";
  platform::MainThread::Drain();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::LOADING);
  EXPECT_EQ(ads->loadUnitIds.size(), 2u);
  // An answer with neither an advertisement nor an error has to count as a failure, or the status
  // would stay LOADING and the retry loop would leave it alone.
  ads->AnswerLoadEmpty();  // still no network: no advertisement, no error either
  platform::MainThread::Drain();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL);

  ticker.Tick();
  platform::MainThread::Drain();
  LoadReady();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::READY);
  EXPECT_EQ(statuses, (std::vector<ADStatus>{ADStatus::FAIL, ADStatus::LOADING, ADStatus::FAIL,
                                             ADStatus::LOADING, ADStatus::READY}));

  // A ready or loading advertisement is left alone by the retry loop.
  ticker.Tick();
  platform::MainThread::Drain();
  // One load from the start and two from retries; the last tick adds none.
  EXPECT_EQ(ads->loadUnitIds.size(), 3u);
}

TEST_F(ADManagerTest, ClosingEarlyPaysNothingAndTheNextAdvertisementLoads) {
  auto& manager = Start();
  auto ad = LoadReady();
  std::vector<std::string> rewards;
  ADManager::OnAdRewardEvent.Add([&](const std::string& id) { rewards.push_back(id); });

  manager.ShowRewardedAd("SHOP602");
  EXPECT_EQ(ad->shows, 1);
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::READY) << "showing does not change the status";
  ad->CloseEarly();
  platform::MainThread::Drain();
  EXPECT_TRUE(rewards.empty());
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::LOADING);
  EXPECT_EQ(ads->pendingLoads.size(), 1u) << "the next one loads at once";
  auto next = LoadReady();
  EXPECT_EQ(manager.rewardedAd, next);
  EXPECT_EQ(statuses, (std::vector<ADStatus>{ADStatus::READY, ADStatus::LOADING, ADStatus::READY}));
  // Closing early brought no paid event, so no revenue is reported.
  EXPECT_TRUE(attribution->reports.empty());
}

TEST_F(ADManagerTest, EveryListenerGetsEveryRewardOnTheMainThread) {
  auto& manager = Start();
  auto ad = LoadReady();
  // Two screens, each acting only on its own entry.
  std::vector<std::string> heard1, heard2;
  // Every listener hears every id and has to filter for itself, so DAY3 pays only the second one.
  int paid1 = 0, paid2 = 0;
  ADManager::OnAdRewardEvent.Add([&](const std::string& id) {
    heard1.push_back(id);
    if (id == "SHOP101") ++paid1;
  });
  ADManager::OnAdRewardEvent.Add([&](const std::string& id) {
    heard2.push_back(id);
    if (id == "DAY3") ++paid2;
  });

  manager.ShowRewardedAd("DAY3");
  // The service reports the reward from its own thread.
  std::thread([&] { ad->WatchToEnd(); }).join();
  // The thread has been joined, so an empty list means the reward was held back for the main
  // thread and not that it was merely late.
  EXPECT_TRUE(heard1.empty()) << "nothing is raised off the main thread";
  platform::MainThread::Drain();
  EXPECT_EQ(heard1, (std::vector<std::string>{"DAY3"}));
  EXPECT_EQ(heard2, (std::vector<std::string>{"DAY3"}));
  EXPECT_EQ(paid1, 0);
  EXPECT_EQ(paid2, 1);
}

TEST_F(ADManagerTest, ShowWithoutALoadedAdvertisementDoesNothing) {
  auto& manager = Start();
  ads->FailLoad();
  platform::MainThread::Drain();
  int rewards = 0;
  ADManager::OnAdRewardEvent.Add([&](const std::string&) { ++rewards; });
  manager.ShowRewardedAd("SHOP101");
  platform::MainThread::Drain();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL);
}

TEST_F(ADManagerTest, FailureToShowSetsFailUntilTheRetryReloads) {
  auto& manager = Start();
  auto ad = LoadReady();
  manager.ShowRewardedAd("SHOP101");
  // A failed show drops the advertisement and leaves FAIL, the status that the retry loop acts on.
  ad->FailToShow();
  platform::MainThread::Drain();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL);
  EXPECT_FALSE(manager.IsRewardedAd());
  ticker.Tick();
  platform::MainThread::Drain();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::LOADING);
}

TEST_F(ADManagerTest, PaidImpressionIsReportedWithTheAdapterName) {
  auto& manager = Start();
  auto ad = LoadReady();
  ad->info.mediationAdapterClassName = "HouseAdapter";
  manager.ShowRewardedAd("SHOP101");
  ad->Pay(1234567, "EUR");
  platform::MainThread::Drain();
  ASSERT_EQ(attribution->reports.size(), 1u);
  const auto& report = attribution->reports[0];
  EXPECT_EQ(report.adPlatform, "Admob");
  EXPECT_EQ(report.currency, "EUR");
  EXPECT_EQ(report.networkName, "HouseAdapter");
  // Revenue arrives in millionths. 1234567 fits a float exactly, but the quotient is rounded to
  // single precision before it is widened, so comparing with the double 1.234567 would fail.
  EXPECT_EQ(report.revenue, static_cast<double>(1234567.0f / 1000000.0f))
      << "converted in single precision";
}

}  // namespace

// The desktop house advertisements behind the manager.
class ADManagerDesktopTest : public ::testing::Test {
 protected:
  // No scripted service is installed here; only the retry wait is replaced.
  void SetUp() override { ADManager::SetRetryWait(ticker.Wait()); }
  void TearDown() override { ADManager::ResetForTest(); }
  ADManager& Start() {
    ADManager::Init();
    // One simulated second of frames covers both the start-up and the first load.
    h.RunSeconds(1);
    return *ADManager::Instance();
  }
  void Retry() {
    ticker.Tick();
    // Long enough for the queued check to run and for the load it starts to finish.
    h.RunSeconds(1);
  }

  testing_support::Harness h;
  RetryTicker ticker;
};

TEST_F(ADManagerDesktopTest, TurnedOffInTheSettingsNeverBecomesReady) {
  platform::Settings::Set("ads_enabled", false);
  auto& manager = Start();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL);
  // Each round lets the loop try again, which shows that retrying does not get round the setting.
  for (int i = 0; i < 3; ++i) Retry();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL);
  EXPECT_EQ(manager.rewardedAd, nullptr);
}

TEST_F(ADManagerDesktopTest, ReadyOnceTheSimulatedNetworkIsBack) {
  platform::Settings::Set("ads_network_down", true);
  auto& manager = Start();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL);
  Retry();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::FAIL);
  platform::DesktopAdsService::SetNetworkDown(false);
  ticker.Tick();
  // Just one frame, so that the reload has begun but not finished; Retry would run past the
  // LOADING state.
  h.RunFrame();
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::LOADING) << "a load takes a moment";
  h.RunSeconds(1);
  EXPECT_EQ(manager.adStatus_reward(), ADStatus::READY);
}
