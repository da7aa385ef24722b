/*
 * Exercises the static state of LevelManager: a run's flags, stars and reward, the attempt series
 * of retries and aids, and the list of targets. Init loads the current level's stars from
 * PlayerData and clears the run, GameOver closes the run once until the next Init, and ResetStat
 * clears the series. Because this state is static, what a test sets stays in place until one of
 * these calls or the process reset clears it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/StaticReset.h"
#include "play/LevelManager.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace {

// The session only compares target pointers, so distinct addresses stand in for targets.
struct Targets {
  // No ZorObject lives in these slots, so the pointers may be stored and compared but must not be
  // dereferenced.
  alignas(16) char slots[3][16] = {};
  ZorObject* operator[](int i) { return reinterpret_cast<ZorObject*>(slots[i]); }
};

class LevelManagerTest : public ::testing::Test {
 protected:
  testing_support::Harness harness;
  Targets targets;
};

TEST_F(LevelManagerTest, FirstUseIsEmptyAndALevelWithoutRecordHasNoStars) {
  EXPECT_EQ(LevelManager::count, 0);
  EXPECT_EQ(LevelManager::CheckLeftItem(), 0);
  EXPECT_FALSE(LevelManager::isGameOver);
  EXPECT_EQ(LevelManager::StarArrayOrigin, (std::array<bool, 8>{}));
  EXPECT_TRUE(LevelManager::swordShapeHistory.empty());

  LevelManager::Init(false);
  EXPECT_EQ(LevelManager::StarArray, (std::array<bool, 8>{}));
  EXPECT_EQ(LevelManager::StarCount(), 0);
}

TEST_F(LevelManagerTest, InitTakesTheCurrentLevelsStarsAndClearsTheRunButNotTheSeries) {
  LevelManager::currentLevel = 4;
  // Entries 0, 2 and 5 are set, and StarCount gives 2 because entry 5 lies beyond the three it
  // counts. Level 3 holds a single star, so reading the wrong record would give 1.
  PlayerData::Instance().SetStar(4, {true, false, true, false, false, true, false, false});
  PlayerData::Instance().SetStar(3, {false, true, false, false, false, false, false, false});
  int inits = 0;
  LevelManager::OnInit.Add([&] {
    ++inits;
    // Listeners already see the new run.
    EXPECT_FALSE(LevelManager::isGameOver);
    EXPECT_EQ(LevelManager::StarCount(), 2);
  });
  // The run state is made dirty before Init, so the cleared values checked below cannot be mere
  // startup defaults.
  LevelManager::GameOver(true, true);
  LevelManager::isProtectDestroy = true;
  LevelManager::rewardGold = 9;
  LevelManager::RetryCount = 2;
  LevelManager::UseHint = true;
  LevelManager::AddTarget(targets[0]);

  for (bool preview : {true, false}) {
    LevelManager::Init(preview);
    EXPECT_EQ(LevelManager::isPreview, preview);
    EXPECT_FALSE(LevelManager::isGameOver);
    EXPECT_FALSE(LevelManager::isKilled);
    EXPECT_FALSE(LevelManager::isProtectDestroy);
    EXPECT_EQ(LevelManager::rewardGold, 0);
    EXPECT_EQ(LevelManager::StarArrayOrigin, LevelManager::StarArray);
    // The attempt series and the target list are left alone.
    EXPECT_EQ(LevelManager::RetryCount, 2);
    EXPECT_TRUE(LevelManager::UseHint);
    EXPECT_EQ(LevelManager::CheckLeftItem(), 1);
  }
  EXPECT_EQ(inits, 2);
  EXPECT_TRUE(LevelManager::StarArray[5]);  // the upper bits come along
}

TEST_F(LevelManagerTest, StarsOfAFailedRunLastUntilTheNextInit) {
  LevelManager::Init(false);
  LevelManager::StarArray[1] = true;  // picked up during the run
  EXPECT_EQ(LevelManager::StarCount(), 1);
  // The origin keeps what Init loaded, so a star that is true in StarArray and false here was
  // gained during this run.
  EXPECT_FALSE(LevelManager::StarArrayOrigin[1]);
  LevelManager::GameOver(false, false);
  EXPECT_EQ(LevelManager::StarCount(), 1);
  LevelManager::Init(false);  // the profile never got it
  EXPECT_EQ(LevelManager::StarCount(), 0);
}

TEST_F(LevelManagerTest, StarCountReadsOnlyTheFirstThreeEntries) {
  // Six entries are true, but of the first three just entry 2 is, hence a count of 1.
  LevelManager::StarArray = {false, false, true, true, true, true, true, true};
  EXPECT_EQ(LevelManager::StarCount(), 1);
}

TEST_F(LevelManagerTest, RemovingRaisesOnlyForRegisteredTargets) {
  std::vector<ZorObject*> removed;
  LevelManager::OnRemoved.Add([&](ZorObject* o) { removed.push_back(o); });
  LevelManager::AddTarget(targets[0]);
  LevelManager::AddTarget(targets[1]);
  EXPECT_EQ(LevelManager::count, 2);

  LevelManager::RemoveTarget(targets[2]);  // never registered
  LevelManager::RemoveTarget(targets[0]);
  // The pointer has already left the list, so neither the count nor the event reacts. A second
  // decrement would leave 0 instead of 1.
  LevelManager::RemoveTarget(targets[0]);  // deactivated after its removal
  EXPECT_EQ(removed, (std::vector<ZorObject*>{targets[0]}));
  EXPECT_EQ(LevelManager::count, 1);
  EXPECT_EQ(LevelManager::CheckLeftItem(), 1);
  EXPECT_EQ(LevelManager::breakableItems, (std::vector<ZorObject*>{targets[1]}));
}

TEST_F(LevelManagerTest, GameOverCallsBackOnceWithTheLatchStillOpenAndTheFirstReason) {
  std::vector<bool> results;
  LevelManager::OnGameOver = [&](bool success) {
    results.push_back(success);
    // GameOver sets isKilled before the callback and isGameOver after it, so a callback can read
    // the reason while the run still counts as open.
    EXPECT_FALSE(LevelManager::isGameOver);
    EXPECT_TRUE(LevelManager::isKilled);
  };
  LevelManager::GameOver(false, true);  // the character's body
  // A closed run ignores this call as a whole: no second result arrives, and isKilled stays true
  // although false is passed.
  LevelManager::GameOver(true, false);  // the last target, same frame
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_TRUE(LevelManager::isGameOver);
  EXPECT_TRUE(LevelManager::isKilled);
}

TEST_F(LevelManagerTest, GameOverWithoutACallbackStillLatches) {
  LevelManager::GameOver(true, false);
  EXPECT_TRUE(LevelManager::isGameOver);
  int calls = 0;
  LevelManager::OnGameOver = [&](bool) { ++calls; };
  // A callback installed after the end is not called late, and isKilled keeps the false of the
  // first call.
  LevelManager::GameOver(false, true);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(LevelManager::isKilled);
}

TEST_F(LevelManagerTest, ResetStatForgetsTheAttemptSeriesOnly) {
  LevelManager::UseTicket15 = LevelManager::UseTicket20 = LevelManager::UseHint = true;
  LevelManager::RetryCount = 3;
  LevelManager::RetryAfterHintCount = 2;
  // The drawn shape and the hint's ink do not belong to the attempt series, so ResetStat must
  // leave both as they are.
  LevelManager::swordShapeHistory = {{1, 2}, {3, 4}};
  LevelManager::InkSizeHint = 40;
  LevelManager::ResetStat();
  EXPECT_FALSE(LevelManager::UseTicket15 || LevelManager::UseTicket20 || LevelManager::UseHint);
  EXPECT_EQ(LevelManager::RetryCount, 0);
  EXPECT_EQ(LevelManager::RetryAfterHintCount, 0);
  EXPECT_EQ(LevelManager::swordShapeHistory.size(), 2u);
  EXPECT_EQ(LevelManager::InkSizeHint, 40);
}

TEST_F(LevelManagerTest, TheProcessResetReturnsEverythingToFirstUse) {
  LevelManager::AddTarget(targets[0]);
  LevelManager::GameOver(true, true);
  LevelManager::OnGameOver = [](bool) {};
  LevelManager::OnInit.Add([] {});
  LevelManager::swordShapeHistory = {{1, 2}};
  LevelManager::currentLevelData.hintKey = "x";
  platform::StaticReset::ResetAll();
  EXPECT_EQ(LevelManager::count, 0);
  EXPECT_TRUE(LevelManager::breakableItems.empty());
  EXPECT_FALSE(LevelManager::isGameOver || LevelManager::isKilled);
  // The callback and the listeners must go too, since a lambda left in a static could outlive the
  // objects it captured.
  EXPECT_FALSE(LevelManager::OnGameOver);
  EXPECT_TRUE(LevelManager::OnInit.empty());
  EXPECT_TRUE(LevelManager::swordShapeHistory.empty());
  EXPECT_EQ(LevelManager::currentLevelData.hintKey, "");
}

}  // namespace
