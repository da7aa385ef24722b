/*
 * Keeps one rewarded advertisement going through load, show and reload. Init starts the service;
 * its completion requests the first advertisement and starts a background loop that asks again
 * after a failure. A successful load ends in Keep, which hooks up the advertisement's callbacks:
 * closing it starts the next load, while a failed show sets FAIL and leaves the retry to the loop.
 * Service callbacks hold the manager weakly and pass through OnMain, so the state they change is
 * touched on the main thread.
 */
#include "services/ADManager.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AttributionService.h"

namespace {

std::shared_ptr<ADManager>& Held() {
  static std::shared_ptr<ADManager> manager;
  return manager;
}

ADManager::RetryWait& InstalledWait() {
  static ADManager::RetryWait wait;
  return wait;
}

// The predicate is always false, so a stray wake-up does not end the wait early: it ends after the
// full interval or as soon as a stop is requested. The mutex guards no data; the condition
// variable just needs a lock to wait on.
bool WaitOneMinute(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_for(lock, stop, ADManager::kRetryInterval, [] { return false; });
  return !stop.stop_requested();
}

// Runs `work` on the main thread at the next frame, if the manager still exists then.
void OnMain(const std::weak_ptr<ADManager>& weak, std::function<void(ADManager&)> work) {
  platform::MainThread::Post([weak, work = std::move(work)] {
    // The locked pointer keeps the manager alive until `work` returns.
    if (auto manager = weak.lock()) work(*manager);
  });
}

void ResetADManagerStatics() { ADManager::ResetForTest(); }
PLATFORM_STATIC_RESET(ResetADManagerStatics);

}  // namespace

ADManager::~ADManager() {
  // The stop request must come before the join, because the loop ends only when its wait returns
  // false. The thread is not joinable if initialization never completed.
  checkAdTask.request_stop();
  if (checkAdTask.joinable()) checkAdTask.join();
}

void ADManager::Init() {
  auto& held = Held();
  if (held) return;
  held.reset(new ADManager());
  // Weak, so the manager does not own itself, and set before Initialize because the callbacks copy
  // it.
  held->self_ = held;
  // Chosen before the loop's thread exists, so that thread can read it without a lock.
  held->retryWait_ = InstalledWait() ? InstalledWait() : WaitOneMinute;

  auto& service = platform::AdsService::Current();
  service.SetPauseAppWhileShowing(true);
  platform::AdRequestConfiguration configuration;
  configuration.testDeviceIds = platform::Settings::GetStringList("test_devices");
  configuration.childDirectedTreatmentSpecified = false;
  service.SetRequestConfiguration(configuration);
  service.Initialize([weak = held->self_] {
    OnMain(weak, [](ADManager& manager) { manager.HandleInitCompleteAction(); });
  });
}

ADManager* ADManager::Instance() { return Held().get(); }

ADStatus ADManager::Status() {
  const ADManager* manager = Instance();
  return manager ? manager->adStatus_reward_ : ADStatus::LOADING;
}

void ADManager::HandleInitCompleteAction() {
  RequestAndLoadRewardedAd();
  // A repeated completion requests another advertisement but keeps the loop already running. The
  // loop may use `this` because the destructor joins it.
  if (!checkAdTask.joinable())
    checkAdTask = std::jthread([this](std::stop_token stop) { CheckADs(stop); });
}

void ADManager::SetStatus(ADStatus status) {
  if (adStatus_reward_ == status) return;
  // Stored before the event is raised, so a listener that reads Status() sees the new value.
  adStatus_reward_ = status;
  OnAdStatusRewardEvent.Invoke(status);
}

void ADManager::RequestAndLoadRewardedAd() {
  SetStatus(ADStatus::LOADING);
  platform::AdsService::Current().LoadRewardedAd(
      platform::Settings::GetString("ad_unit_id"),
      [weak = self_](std::shared_ptr<platform::RewardedAd> ad, std::optional<std::string> error) {
        OnMain(weak, [ad = std::move(ad), error = std::move(error)](ADManager& manager) mutable {
          // A missing advertisement without an error counts as a failure too. FAIL is the state
          // CheckADs looks for on its next round.
          if (error || !ad) {
            platform::Debug::Log("rewarded advertisement failed to load: " +
                                 error.value_or("no advertisement"));
            manager.SetStatus(ADStatus::FAIL);
            return;
          }
          manager.Keep(std::move(ad));
        });
      });
}

void ADManager::Keep(std::shared_ptr<platform::RewardedAd> ad) {
  rewardedAd = std::move(ad);
  const std::weak_ptr<ADManager> weak = self_;
  // The paid callback is stored inside the advertisement itself; a strong pointer there would form
  // a cycle and keep it from being freed.
  const std::weak_ptr<platform::RewardedAd> weakAd = rewardedAd;
  rewardedAd->onFullScreenContentClosed = [weak] {
    OnMain(weak, [](ADManager& manager) { manager.RequestAndLoadRewardedAd(); });
  };
  rewardedAd->onFullScreenContentFailed = [weak](const std::string& error) {
    OnMain(weak, [error](ADManager& manager) {
      platform::Debug::Log("rewarded advertisement failed to show: " + error);
      manager.SetStatus(ADStatus::FAIL);
    });
  };
  rewardedAd->onPaid = [weak, weakAd](const platform::AdValue& value) {
    OnMain(weak, [weakAd, value](ADManager& manager) {
      // The advertisement may be gone when the posted work runs; its revenue is still reported,
      // with default response info.
      const auto ad = weakAd.lock();
      manager.AdRevenueReport(value, ad ? ad->GetResponseInfo() : platform::AdResponseInfo{});
    });
  };
  // Kept before the status changes, so a listener of READY can show it at once.
  SetStatus(ADStatus::READY);
}

void ADManager::ShowRewardedAd(const std::string& id) {
  if (!rewardedAd) return;
  rewardedAd->Show(
      [weak = self_, id] { OnMain(weak, [id](ADManager&) { OnAdRewardEvent.Invoke(id); }); });
}

// Runs on its own thread but only waits there. The status is read in the posted work, so it needs
// no lock, and a load in progress or a ready advertisement is left alone.
void ADManager::CheckADs(std::stop_token stop) {
  while (retryWait_(stop)) {
    OnMain(self_, [](ADManager& manager) {
      if (manager.adStatus_reward_ == ADStatus::FAIL) manager.RequestAndLoadRewardedAd();
    });
  }
}

void ADManager::AdRevenueReport(const platform::AdValue& adValue,
                                const platform::AdResponseInfo& responseInfo) {
  platform::AdRevenue revenue;
  revenue.adPlatform = "Admob";
  revenue.currency = adValue.currencyCode;
  // Single precision first, then widened, as the attribution records have always been built.
  revenue.revenue = static_cast<double>(static_cast<float>(adValue.valueMicros) / 1000000.0f);
  revenue.networkName = responseInfo.mediationAdapterClassName;
  platform::AttributionService::Current().ReportAdRevenue(revenue);
}

void ADManager::SetRetryWait(RetryWait wait) { InstalledWait() = std::move(wait); }

void ADManager::ResetForTest() {
  // Destroying the manager joins its loop first; work already posted then finds the weak pointer
  // expired and does nothing.
  Held().reset();
  InstalledWait() = nullptr;
  OnAdStatusRewardEvent.Clear();
  OnAdRewardEvent.Clear();
}
