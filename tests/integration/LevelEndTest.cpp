#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/storage/Storage.h"
#include "platform/timeline/TimelineAsset.h"
#include "profile/GoldUpdater.h"
#include "services/APIManager.h"
#include "support/RunFixture.h"

namespace {

using testing_support::RunFixture;
using LevelEndTest = RunFixture;

TEST_F(LevelEndTest, LastTargetWithThreeStarsWinsAfterOneRealSecondWithoutSlowMotion) {
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  h.RunSeconds(0.5);
  LevelManager::StarArray[0] = LevelManager::StarArray[1] = LevelManager::StarArray[2] = true;
  uint32_t announced = 0;
  GoldUpdater::OnGoldGet.Add([&](uint32_t gold) { announced = gold; });
  LevelManager::RemoveTarget(Target(0));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
  const double removedAt = platform::Time::realtimeSinceStartup();
  ASSERT_TRUE(RunUntilOver());
  EXPECT_NEAR(platform::Time::realtimeSinceStartup() - removedAt, 1.0, 0.05);
  EXPECT_EQ(popup(), Popup::ResultSuccess);
  EXPECT_EQ(main->currentState(), State::InGameResult);
  EXPECT_EQ(track0(), "basic/win_01");
  EXPECT_EQ(PlayerData::Instance().gold, 9u);
  EXPECT_EQ(announced, 9u);
  EXPECT_EQ(PlayerData::Instance().GetStarString(0), "123");
  // The character stops being driven; the master plays its success timeline beside it.
  const auto& timeline = *character->director->asset();
  EXPECT_EQ(
      character->director->GetGenericBinding(timeline.FindTrack("Spine Animation State Track")),
      nullptr);
  EXPECT_EQ(character->director->GetGenericBinding(timeline.FindTrack("Animation Track")), nullptr);
  EXPECT_NEAR(character->masterControl->transform().localPosition().x,
              character->transform().localPosition().x - 4, 1e-4);
}

// Two stars when the last target goes: slow motion for 3 s of real time, during which the third
// star is picked up and counts; a star still flying to the HUD holds the verdict.
TEST_F(LevelEndTest, ThirdStarPickedUpInTheSlowMotionCountsAndAFlyingStarHoldsTheVerdict) {
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  h.RunSeconds(0.5);
  LevelManager::StarArray[0] = LevelManager::StarArray[1] = true;
  LevelManager::RemoveTarget(Target(0));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
  h.RunSeconds(1.5);
  LevelManager::StarArray[2] = true;
  waitingStar = 1;
  h.RunSeconds(2);
  EXPECT_FALSE(LevelManager::isGameOver);
  waitingStar = 0;
  h.RunFrames(2);
  ASSERT_TRUE(LevelManager::isGameOver);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
  EXPECT_EQ(popup(), Popup::ResultSuccess);
  EXPECT_EQ(PlayerData::Instance().gold, 9u);
}

TEST_F(LevelEndTest, TargetsRemovedWithinTheGraceTimeWin) {
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  ASSERT_TRUE(h.RunUntil([&] { return character->isDirectorStopped(); }));
  EXPECT_FALSE(LevelManager::isGameOver);
  EXPECT_EQ(track0(), "basic/idle_01");
  EXPECT_EQ(character->vcamCenter->priority, 10);
  h.RunSeconds(1);
  LevelManager::RemoveTarget(Target(0));
  ASSERT_TRUE(RunUntilOver());
  EXPECT_EQ(popup(), Popup::ResultSuccess);
}

TEST_F(LevelEndTest, TargetsLeftAfterTheGraceTimeFailAtOnce) {
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  ASSERT_TRUE(h.RunUntil([&] { return character->isDirectorStopped(); }));
  const double stoppedAt = platform::Time::time();
  ASSERT_TRUE(RunUntilOver());
  // Decided at the first end of an idle loop after 3 s of game time.
  EXPECT_GT(platform::Time::time() - stoppedAt, 3.0);
  EXPECT_LT(platform::Time::time() - stoppedAt, 3.0 + 1.7);
  EXPECT_EQ(track0(), "basic/failed_01");
  EXPECT_EQ(popup(), Popup::ResultFail);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
  EXPECT_EQ(PlayerData::Instance().gold, 0u);
}

TEST_F(LevelEndTest, NoTargetAtTheTimelineEndWinsAtOnce) {
  StartRun(0);
  ASSERT_TRUE(h.RunUntil([&] { return character->isDirectorStopped(); }));
  EXPECT_TRUE(LevelManager::isGameOver);
  EXPECT_EQ(popup(), Popup::ResultSuccess);
}

TEST_F(LevelEndTest, KilledCharacterCollapsesInSlowMotionAndTheFailurePopupWaitsForTheLyingLoop) {
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  h.RunSeconds(2.5);
  // Killed in mid-air (the run no longer moves the character once it is over).
  character->transform().setLocalPosition({0, -0.4f, 0});
  LevelManager::GameOver(false, true);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
  EXPECT_EQ(track0(), "basic/down_01");
  EXPECT_EQ(popup(), Popup::None);
  EXPECT_EQ(character->vcamCenter->priority, 10);
  ASSERT_TRUE(h.RunUntil([&] { return track0() == "basic/down_idle_01"; }));
  EXPECT_EQ(popup(), Popup::None);
  ASSERT_TRUE(h.RunUntil([&] { return popup() == Popup::ResultFail; }));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
  // Lowered onto the floor's top (y -1.1).
  EXPECT_NEAR(character->transform().localPosition().y, -1.1f, 1e-3);
  // The lying loop goes on without opening the popup again.
  main->ClosePopup();
  h.RunSeconds(4);
  EXPECT_EQ(popup(), Popup::None);
}

// Without a blade the charging enemy reaches the character's body: killed, through the body's
// contact rule, with the collapse and the failure popup after the lying loop.
TEST_F(LevelEndTest, TheChargingEnemyKillsTheCharacterWithoutABlade) {
  StartRun(2);
  ASSERT_TRUE(RunUntilOver());
  EXPECT_TRUE(LevelManager::isKilled);
  EXPECT_EQ(track0(), "basic/down_01");
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
  ASSERT_TRUE(h.RunUntil([&] { return popup() == Popup::ResultFail; }));
  EXPECT_EQ(LevelManager::CheckLeftItem(), 1);
}

TEST_F(LevelEndTest, ProtectedObjectLostSlowsDownUntilTheFirstDisappointmentLoop) {
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  h.RunSeconds(1);
  LevelManager::isProtectDestroy = true;
  LevelManager::GameOver(false, false);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
  EXPECT_EQ(track0(), "basic/failed_01");
  EXPECT_EQ(popup(), Popup::None);
  ASSERT_TRUE(h.RunUntil([&] { return popup() == Popup::ResultFail; }));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(LevelEndTest, OtherFailuresOpenThePopupAtOnce) {
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  h.RunSeconds(1);
  LevelManager::GameOver(false, false);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
  EXPECT_EQ(track0(), "basic/failed_01");
  EXPECT_EQ(popup(), Popup::ResultFail);
  // A failed run stores no stars even when some were struck.
  EXPECT_EQ(PlayerData::Instance().GetStarString(0), "000");
}

// Rewards and progress by level and prior stars: {level, stored stars, stars this run, gold,
// LastOpenStage after, prologue written}.
TEST_F(LevelEndTest, WinRewardsAndProgress) {
  struct Case {
    int level;
    std::array<bool, 3> before, now;
    uint32_t gold;
    int lastOpen;
    bool prologueWritten;
  };
  const Case cases[] = {
      {0, {false, false, false}, {true, false, true}, 6, 1, true},
      {0, {true, true, true}, {true, true, true}, 0, 1, true},      // a three-star replay pays 0
      {2, {false, false, false}, {true, true, true}, 9, 0, false},  // the last level opens none
      {1, {true, false, false}, {true, true, false}, 3, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    auto& p = PlayerData::Instance();
    p.gold = 0;
    p.LastOpenStage = 0;
    p.levelStarDataList.clear();
    p.inventory.clear();
    for (int i = 0; i < 3; ++i)
      if (c.before[i]) p.SetStar(c.level, i + 1, true);
    StartRun(c.level);
    for (int i = 0; i < 3; ++i) LevelManager::StarArray[i] = c.now[i];
    LevelManager::GameOver(true, false);
    EXPECT_EQ(p.gold, c.gold);
    EXPECT_EQ(LevelManager::rewardGold, static_cast<int>(c.gold));
    EXPECT_EQ(p.LastOpenStage, c.lastOpen);
    EXPECT_EQ(p.GetInventoryItem("prologue") != nullptr, c.prologueWritten);
    if (c.prologueWritten) {
      EXPECT_EQ(p.GetInventoryItem("prologue")->Count, 1);
    }
    const auto& clear = p.GetClearData(c.level);
    EXPECT_TRUE(clear.IsTotalFirst);
    EXPECT_TRUE(clear.IsClearFirst);
    character->Retry();
    h.RunFrame();
  }
  // What was saved is what the profile holds.
  auto& p = PlayerData::Instance();
  const uint32_t gold = p.gold;
  ASSERT_EQ(p.Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(p.gold, gold);
}

// The level's record is in the log file before the profile that it describes is written, so a
// kill between the two writes costs a replay of the level, never the record.
// Inside a frame, as in the game, the writer thread writes them in that order and the profile
// once.
TEST_F(LevelEndTest, TheRecordIsWrittenBeforeTheProfile) {
  for (const bool inFrame : {false, true})
    for (const bool success : {false, true}) {
      SCOPED_TRACE(testing::Message() << "success " << success << " in a frame " << inFrame);
      // A level not ended before, so its first failed end is saved too.
      StartRun(inFrame ? 2 : 1);
      std::vector<std::string> written;
      platform::Storage::SetWriteHookForTest(
          [&](platform::WriteStep step, const std::filesystem::path& target) {
            if (step == platform::WriteStep::Renamed) written.push_back(target.filename().string());
            return 0;
          });
      if (inFrame) {
        platform::MainThread::Post([&] { LevelManager::GameOver(success, false); });
        h.RunFrame();
        platform::Storage::WaitForWrites();
      } else {
        LevelManager::GameOver(success, false);
      }
      platform::Storage::SetWriteHookForTest(nullptr);
      const auto log = std::find(written.begin(), written.end(), "lhdde");
      ASSERT_NE(log, written.end());
      EXPECT_EQ(std::find(written.begin(), log, "udde"), log) << "the profile was written first";
      EXPECT_NE(std::find(log, written.end(), "udde"), written.end())
          << "the profile was not saved";
      if (inFrame) {
        EXPECT_EQ(std::count(written.begin(), written.end(), "udde"), 1);
      }
      character->Retry();
      h.RunFrame();
    }
}

// The level-result record after the run's rewards: {ink used, hint, retries after hint} →
// {Inkamount, Hintyn}.
TEST_F(LevelEndTest, LevelLogRecord) {
  struct Case {
    float ink;
    bool hint;
    int retriesAfterHint;
    bool success;
    uint8_t inkamount, hintyn;
  };
  const Case cases[] = {
      {2.5f, false, 0, true, 2, 0},      {3.5f, true, 0, false, 4, 1}, {3.49f, true, 2, true, 3, 2},
      {254.5f, false, 0, false, 254, 0}, {0.5f, true, 1, false, 0, 2},
  };
  auto* api = APIManager::Instance();
  ASSERT_NE(api, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ink);
    LevelManager::GameStarTime = static_cast<float>(platform::Time::realtimeSinceStartup());
    StartRun(1);
    character->usedInk = c.ink;
    LevelManager::UseHint = c.hint;
    LevelManager::RetryAfterHintCount = c.retriesAfterHint;
    LevelManager::StarArray[0] = true;
    h.RunSeconds(1);
    const size_t before = api->levelLogQueue.size();
    LevelManager::GameOver(c.success, false);
    ASSERT_EQ(api->levelLogQueue.size(), before + 1);
    const QRN::LogT& log = api->levelLogQueue.back();
    EXPECT_EQ(log.inkamount, c.inkamount);
    EXPECT_EQ(log.hintyn, c.hintyn);
    EXPECT_EQ(log.sueccessyn, c.success);
    EXPECT_EQ(log.level, 2u);
    EXPECT_EQ(log.os, "AOS");
    EXPECT_EQ(log.muid, PlayerData::Instance().Muid);
    EXPECT_EQ(log.bundle_id, "com.inkblade.game");
    EXPECT_EQ(log.version, "0.1.0");
    EXPECT_EQ(log.usergold, PlayerData::Instance().gold);
    EXPECT_EQ(log.star, PlayerData::Instance().GetStarString(1));
    EXPECT_EQ(log.skinid, PlayerData::Instance().inventory[PlayerData::Instance().SelectedSkin].Id);
    EXPECT_NEAR(log.gametime, 1.0, 0.05);
    character->Retry();
    LevelManager::ResetStat();
  }
  EXPECT_EQ(api->levelLogQueue.front().star, "100");  // the first run's star was paid
}

// A reset during the grace period leaves the attached check inert, and a verdict pending from
// the last target of an abandoned run does not end the next run.
TEST_F(LevelEndTest, ResetLeavesPendingChecksInert) {
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  ASSERT_TRUE(h.RunUntil([&] { return character->isDirectorStopped(); }));
  character->Retry();
  LevelManager::breakableItems.clear();
  h.RunSeconds(5);
  EXPECT_FALSE(LevelManager::isGameOver);

  StartRun(0);
  LevelManager::AddTarget(Target(1));
  h.RunSeconds(0.5);
  LevelManager::RemoveTarget(Target(1));
  character->Retry();
  StartRun(0);
  LevelManager::AddTarget(Target(2));
  h.RunSeconds(3.5);
  EXPECT_FALSE(LevelManager::isGameOver);
}

}  // namespace
