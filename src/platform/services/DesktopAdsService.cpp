/*
 * Simulates rewarded advertisements by showing a prefab from the game's own assets. A load is
 * delayed through main-thread posts, then checks the settings and the simulated network before
 * handing over a HouseAd. Showing that ad instantiates the prefab and hooks its view's reward and
 * close events to the callbacks set on the ad. The opened callback runs inside Show, so it must be
 * set beforehand.
 */
#include "platform/services/DesktopAdsService.h"

#include <optional>
#include <utility>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/SceneApi.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/services/HouseAdView.h"

namespace platform {

struct DesktopAdsService::State {
  bool pauseWhileShowing = false;
};

namespace {

// Empty means the setting decides; a stored value wins over it, so SetNetworkDown(false) brings
// the network up even when ads_network_down is true.
std::optional<bool>& NetworkDownOverride() {
  static std::optional<bool> down;
  return down;
}

void ResetDesktopAds() { NetworkDownOverride().reset(); }
PLATFORM_STATIC_RESET(ResetDesktopAds);

// Runs `work` on the main thread once `seconds` of real time have passed, checking each frame.
void After(double seconds, std::function<void()> work) {
  const double due = Time::realtimeSinceStartup() + seconds;
  struct Waiter {
    double due;
    std::function<void()> work;
    // Posts a copy of itself until the time is reached: started at 10.0 with 0.5 seconds, it posts
    // again at 10.4 and runs the work at 10.6.
    void operator()() const {
      if (Time::realtimeSinceStartup() >= due) {
        work();
        return;
      }
      MainThread::Post(*this);
    }
  };
  MainThread::Post(Waiter{due, std::move(work)});
}

class HouseAd final : public RewardedAd, public std::enable_shared_from_this<HouseAd> {
 public:
  explicit HouseAd(std::shared_ptr<DesktopAdsService::State> state) : state_(std::move(state)) {}

  void Show(std::function<void()> userEarnedReward) override {
    if (shown_) {
      Fail("this advertisement was already shown");
      return;
    }
    GameObject* go = nullptr;
    try {
      go = AssetStore::Instance().Instantiate(DesktopAdsService::kAdAddress);
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("house advertisement cannot be shown: ") + e.what());
    }
    auto* view = go ? go->GetComponentInChildren<HouseAdView>(true) : nullptr;
    if (!view) {
      // An instance without the view could never report a close, so it is removed before failing.
      if (go && !AssetStore::Instance().ReleaseInstance(go)) Destroy(go);
      Fail("house advertisement missing");
      return;
    }
    // Set only once a view exists, so a Show that failed for lack of one can be tried again.
    shown_ = true;
    // The view gets only a weak reference and does not keep the ad alive. The reward is captured
    // separately and still runs if the ad is gone, while onPaid is then skipped.
    std::weak_ptr<HouseAd> weak = weak_from_this();
    view->onRewardEarned = [weak, reward = std::move(userEarnedReward)] {
      if (auto ad = weak.lock()) {
        if (ad->onPaid) ad->onPaid(AdValue{DesktopAdsService::kImpressionMicros, "USD"});
      }
      if (reward) reward();
    };
    view->onClosed = [weak] {
      if (auto ad = weak.lock()) ad->Closed();
    };
    if (onFullScreenContentOpened) onFullScreenContentOpened();
  }

  AdResponseInfo GetResponseInfo() const override {
    return AdResponseInfo{DesktopAdsService::kAdapterName};
  }

 private:
  void Fail(const std::string& error) {
    if (onFullScreenContentFailed) onFullScreenContentFailed(error);
  }
  void Closed() {
    if (onFullScreenContentClosed) onFullScreenContentClosed();
  }

  std::shared_ptr<DesktopAdsService::State> state_;
  bool shown_ = false;
};

}  // namespace

DesktopAdsService::DesktopAdsService() : state_(std::make_shared<State>()) {}

// The game keeps running under the overlay, which takes every touch: the reward's retry can
// start while the advertisement is still on screen, and no time scale is left changed.
void DesktopAdsService::SetPauseAppWhileShowing(bool pause) { state_->pauseWhileShowing = pause; }

void DesktopAdsService::SetRequestConfiguration(const AdRequestConfiguration&) {}

void DesktopAdsService::Initialize(std::function<void()> done) {
  MainThread::Post(std::move(done));
}

void DesktopAdsService::LoadRewardedAd(const std::string&, LoadDone done) {
  // Captures the state rather than the service, so a load still pending when the service is
  // replaced can finish.
  After(kLoadSeconds, [state = state_, done = std::move(done)] {
    if (!Settings::GetBool("ads_enabled", true)) {
      done(nullptr, std::string("advertisements are turned off in the settings"));
      return;
    }
    if (networkDown()) {
      done(nullptr, std::string("network unreachable"));
      return;
    }
    // Has to be owned by a shared_ptr, since Show relies on weak_from_this.
    done(std::make_shared<HouseAd>(state), std::nullopt);
  });
}

void DesktopAdsService::SetNetworkDown(bool down) { NetworkDownOverride() = down; }

bool DesktopAdsService::networkDown() {
  const auto& down = NetworkDownOverride();
  return down ? *down : Settings::GetBool("ads_network_down", false);
}

}  // namespace platform
