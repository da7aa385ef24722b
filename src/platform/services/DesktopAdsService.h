#pragma once

#include <memory>
#include <string>

#include "platform/services/AdsService.h"

namespace platform {

// Desktop advertisements: the game's own house advertisement, played as a full-screen overlay
// (prefab kAdAddress). Nothing goes over the network. A load takes kLoadSeconds and fails when
// the settings say `ads_enabled: false` or the simulated network is down (setting
// `ads_network_down`, changeable while running through SetNetworkDown). The reward is earned
// only when the advertisement ran to its end.
class DesktopAdsService final : public AdsService {
 public:
  static constexpr const char* kAdAddress = "house_ad";
  static constexpr double kLoadSeconds = 0.5;
  // What one house impression is reported as earning.
  static constexpr int64_t kImpressionMicros = 0;
  static constexpr const char* kAdapterName = "HouseAdAdapter";

  DesktopAdsService();

  void SetPauseAppWhileShowing(bool pause) override;
  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  void Initialize(std::function<void()> done) override;
  void LoadRewardedAd(const std::string& unitId, LoadDone done) override;

  // Simulates the network going down or coming back; later loads follow it.
  static void SetNetworkDown(bool down);
  static bool networkDown();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
