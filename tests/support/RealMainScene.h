#pragma once

#include <gtest/gtest.h>

#include "flow/MainManager.h"
#include "platform/assets/SceneManager.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace testing_support {

// A fresh profile of a player past the prologue whose start-up reward popups (the daily reward,
// the VIP offer) are not due today.
inline void SettleProfile(Harness& h) {
  auto& p = PlayerData::Instance();
  p.Init();
  p.SetInventoryItem("prologue", 1);
  p.lastDailyReward = h.clock().Today();
  p.lastVipShow = h.clock().Now();
}

// The shipped main scene with the real character rig and level session on a settled profile,
// after its first two frames: the start of the tests that play through the real screens.
class RealMainScene : public ::testing::Test {
 protected:
  RealMainScene() {
    SettleProfile(h);
    platform::SceneManager::LoadSceneNow("Main");
    h.RunFrames(2);
  }

  MainManager& main() { return *MainManager::instance; }

  Harness h;
};

}  // namespace testing_support
