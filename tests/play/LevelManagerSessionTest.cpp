/*
 * Works the level session through its LevelSessionLink interface and checks the results against
 * LevelManager's static members, and the other way round for the game over flag. One session
 * object serves all the steps, so each step starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/LevelManagerSession.h"
#include "support/Harness.h"

namespace {

TEST(LevelManagerSessionTest, TheFlowDrivesTheStaticSession) {
  testing_support::Harness h;
  LevelSessionLink& session = LevelSessionLink::Current();
  ASSERT_NE(dynamic_cast<LevelManagerSession*>(&session), nullptr);

  session.SetCurrentLevelData(0);
  EXPECT_EQ(LevelManager::currentLevelData.hintKey, LevelData::Load()->Find(0)->hintKey);
  EXPECT_FALSE(LevelManager::currentLevelData.hintKey.empty());
  session.SetCurrentLevelData(999);  // outside the table: an empty record
  EXPECT_EQ(LevelManager::currentLevelData.hintKey, "");

  LevelManager::GameOver(true, false);
  EXPECT_TRUE(session.isGameOver());
  session.Init(true);
  EXPECT_FALSE(session.isGameOver());
  EXPECT_TRUE(session.isPreview());

  // Non-zero values go in first, so the zeros after ResetStat show a real reset.
  session.SetRetryCount(2);
  session.SetRetryAfterHintCount(1);
  session.SetUseHint(true);
  EXPECT_EQ(LevelManager::RetryCount, 2);
  EXPECT_EQ(LevelManager::RetryAfterHintCount, 1);
  EXPECT_TRUE(LevelManager::UseHint);
  session.ResetStat();
  EXPECT_EQ(session.RetryCount(), 0);
  EXPECT_EQ(session.RetryAfterHintCount(), 0);
  EXPECT_FALSE(session.UseHint());
}

}  // namespace
