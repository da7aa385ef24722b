/*
 * Puts the main scene into a state with an open popup, queued popups, overlays and a changed time
 * scale, then checks that the JSON dump reports each of them on one line.
 */
#include <gtest/gtest.h>

#include "flow/MainSceneFixture.h"
#include "flow/StateDump.h"
#include "platform/core/Time.h"

namespace flow_test {

namespace {

class StateDumpTest : public MainSceneFixture {};

TEST_F(StateDumpTest, NamesTheSlotTheQueueAndTheOpenOverlays) {
  SettledProfile();
  profile().gold = 123;
  profile().LastOpenStage = 6;
  Boot();
  main().OpenPopup(Popup::Pause);
  // Vip is added first yet listed second below, so the queue does not simply keep the order of
  // adding.
  main().AddPopup(Popup::Vip);
  main().AddPopup(Popup::DailyReward);
  main().OpenNotEnoughGold();
  main().OpenInGameHintShop();
  MainManager::TimeScale(0.5f);
  const auto j = StateDump::Json();
  EXPECT_EQ(j["state"], "Main");
  EXPECT_EQ(j["popup"], "Pause");
  EXPECT_EQ(j["queued"], (nlohmann::json{"DailyReward", "Vip"})) << "next shown first";
  EXPECT_EQ(j["overlays"], (nlohmann::json{"NotEnoughGold", "InGameHint"}));
  EXPECT_EQ(j["currentLevel"], 6);
  EXPECT_EQ(j["timeScale"], 0.5);
  EXPECT_EQ(j["gold"], 123);
  EXPECT_EQ(j["lastOpenStage"], 6);
  EXPECT_EQ(j.dump().find('\n'), std::string::npos) << "one line";
}

}  // namespace

}  // namespace flow_test
