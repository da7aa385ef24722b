#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdsService.h"

namespace platform {

// Test stand-in for the advertisement service: keeps every request and answers only when the
// test says so. Its answers come straight from the calling thread, as a real service's may.
class ScriptedAdsService final : public AdsService {
 public:
  class Ad final : public RewardedAd {
   public:
    void Show(std::function<void()> userEarnedReward) override;
    AdResponseInfo GetResponseInfo() const override { return info; }

    // The player watches to the end: reward, then close.
    void WatchToEnd();
    // The player closes it before the end: no reward.
    void CloseEarly();
    void FailToShow(const std::string& error = "show failed");
    void Pay(int64_t valueMicros, const std::string& currency);

    AdResponseInfo info{"ScriptedAdapter"};
    int shows = 0;
    std::function<void()> pendingReward;
  };

  void SetPauseAppWhileShowing(bool pause) override { pauseAppWhileShowing = pause; }
  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override {
    configurations.push_back(configuration);
  }
  void Initialize(std::function<void()> done) override { pendingInit = std::move(done); }
  void LoadRewardedAd(const std::string& unitId, LoadDone done) override;

  void CompleteInit();
  // Answers the oldest pending load: with an advertisement (returned), or with an error.
  std::shared_ptr<Ad> AnswerLoad();
  void FailLoad(const std::string& error = "no fill");
  // Answers the oldest load with neither an advertisement nor an error.
  void AnswerLoadEmpty();

  bool pauseAppWhileShowing = false;
  std::vector<AdRequestConfiguration> configurations;
  std::function<void()> pendingInit;
  std::vector<std::string> loadUnitIds;
  std::vector<LoadDone> pendingLoads;
};

}  // namespace platform
