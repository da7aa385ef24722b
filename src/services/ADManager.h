#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/core/Event.h"
#include "platform/services/AdsService.h"

// Loading state of the rewarded advertisement.
enum class ADStatus : int32_t { LOADING = 0, READY = 1, FAIL = 2 };

// Keeps one rewarded advertisement loaded and shows it when the player asks for a reward.
//
// How screens use it:
// - A button that offers an advertisement reads `ADManager::Status()` once when it appears,
//   then follows `OnAdStatusRewardEvent`; it is interactable only while the status is READY.
// - Its click calls `ADManager::Instance()->ShowRewardedAd(id)` with the screen's own entry id.
//   Only a button the player pressed may do this.
// - The reward arrives later as `OnAdRewardEvent(id)`; every listener gets every reward and acts
//   only when the id is its own. Closing the advertisement early raises nothing.
// Every event is raised on the main thread, whatever thread the advertisement service used.
class ADManager {
 public:
  // Waits one retry interval off the main thread; returns false when asked to stop.
  using RetryWait = std::function<bool(std::stop_token)>;
  static constexpr std::chrono::milliseconds kRetryInterval{60000};

  ADManager(const ADManager&) = delete;
  ADManager& operator=(const ADManager&) = delete;
  ~ADManager();

  // Creates the manager and starts the advertisement service; later calls do nothing.
  static void Init();
  // The manager, or nullptr before Init.
  static ADManager* Instance();
  // The manager's status, LOADING before Init.
  static ADStatus Status();

  // Shows the loaded advertisement; `id` comes back in OnAdRewardEvent when the player earned
  // the reward. Does nothing when no advertisement is loaded.
  void ShowRewardedAd(const std::string& id);
  bool IsRewardedAd() const { return adStatus_reward_ == ADStatus::READY; }
  ADStatus adStatus_reward() const { return adStatus_reward_; }
  // Forwards a paid impression's revenue to the attribution service.
  void AdRevenueReport(const platform::AdValue& adValue,
                       const platform::AdResponseInfo& responseInfo);

  // Raised when the status changes value (never for the value it already has).
  static inline platform::Event<ADStatus> OnAdStatusRewardEvent;
  // Raised with the id given to ShowRewardedAd once the player earned the reward.
  static inline platform::Event<const std::string&> OnAdRewardEvent;

  // The most recently loaded advertisement, or none.
  std::shared_ptr<platform::RewardedAd> rewardedAd;

  // Replaces the retry loop's wait (tests); takes effect at the next Init.
  static void SetRetryWait(RetryWait wait);
  static void ResetForTest();

 private:
  ADManager() = default;
  void HandleInitCompleteAction();
  void RequestAndLoadRewardedAd();
  void Keep(std::shared_ptr<platform::RewardedAd> ad);
  void SetStatus(ADStatus status);
  void CheckADs(std::stop_token stop);

  std::weak_ptr<ADManager> self_;
  ADStatus adStatus_reward_ = ADStatus::LOADING;
  RetryWait retryWait_;
  // The retry loop, running until the manager is destroyed.
  std::jthread checkAdTask;
};
