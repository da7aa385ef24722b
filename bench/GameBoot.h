#pragma once

// The real game booted in-process for a benchmark: a harness world, a profile past the prologue
// and today's reward popups (as `inkblade play-level` seeds it), the start scene, and the main
// menu reached. The data folder is on the real disk beside the benchmark, not in /tmp.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flow/MainManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Clock.h"
#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace bench_support {

class GameBoot {
 public:
  GameBoot() {
    dataDir_ =
        std::filesystem::current_path() /
        ("inkblade-bench-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    platform::Storage::SetPersistentDataPath(dataDir_);
    auto& profile = PlayerData::Instance();
    profile.Init();
    profile.SetInventoryItem("prologue", 1);
    profile.lastDailyReward = platform::Clock::Current().Today();
    profile.lastVipShow = platform::Clock::Current().Now();
    profile.Save();
    platform::SceneManager::LoadSceneNow("Start");
    ok_ = h.RunUntil([] { return InState(State::Main); }, 1800);
    h.RunFrames(30);
  }
  ~GameBoot() {
    // The writes still queued for the folder land first, or they would make it again.
    platform::Storage::WaitForWrites();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  bool ok() const { return ok_; }
  static MainManager* Main() { return MainManager::instance.get(); }
  static bool InState(State s) { return Main() && Main()->currentState() == s; }
  static Popup ShownPopup() {
    return Main() && Main()->currentPopupGo ? Main()->currentPopupIdx : Popup::None;
  }

  testing_support::Harness h;

 private:
  std::filesystem::path dataDir_;
  bool ok_ = false;
  static inline int counter_ = 0;
};

}  // namespace bench_support
