#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The value of one paid advertisement impression.
struct AdValue {
  // Revenue in millionths of a currency unit.
  int64_t valueMicros = 0;
  // ISO 4217 code of the currency.
  std::string currencyCode;
};

// Where a loaded advertisement came from.
struct AdResponseInfo {
  // Name of the mediation adapter that served the advertisement.
  std::string mediationAdapterClassName;
};

// Request settings applied to every later load.
struct AdRequestConfiguration {
  std::vector<std::string> testDeviceIds;
  // Child-directed treatment is always left unspecified by this game.
  bool childDirectedTreatmentSpecified = false;
};

// A loaded rewarded advertisement. The service may call the notifications from any thread;
// the game moves them to the main thread itself.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  // Presents the advertisement full screen. `userEarnedReward` is called only when the player
  // watched it to the end; closing early never calls it.
  virtual void Show(std::function<void()> userEarnedReward) = 0;
  virtual AdResponseInfo GetResponseInfo() const = 0;

  std::function<void()> onFullScreenContentOpened;
  std::function<void()> onFullScreenContentClosed;
  std::function<void(const std::string& error)> onFullScreenContentFailed;
  std::function<void(const AdValue& value)> onPaid;
};

// The platform's advertisement service (network, creative and presentation are its work).
class AdsService {
 public:
  // Gets the advertisement, or none and an error text.
  using LoadDone =
      std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<std::string> error)>;

  virtual ~AdsService() = default;
  // Pause the game while a full-screen advertisement is shown (where the platform can).
  virtual void SetPauseAppWhileShowing(bool pause) = 0;
  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void LoadRewardedAd(const std::string& unitId, LoadDone done) = 0;

  // The installed service (the desktop one unless another was installed).
  static AdsService& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<AdsService> service);
};

}  // namespace platform
