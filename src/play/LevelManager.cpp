/*
 * Keeps the run's state in statics: Init opens a run for the level in currentLevel, so that index
 * must be set first. Targets are added and removed while the run lasts, and GameOver reports its
 * end through OnGameOver, then latches it until the next Init or ResetSession.
 */
#include "play/LevelManager.h"

#include <algorithm>

#include "platform/core/StaticReset.h"
#include "profile/PlayerData.h"

void LevelManager::Init(bool preview) {
  StarArray = PlayerData::Instance().GetStar(currentLevel);
  // Taken before the run can change StarArray, so comparing the two shows which stars are new.
  StarArrayOrigin = StarArray;
  gameOver_ = false;
  isKilled = false;
  isProtectDestroy = false;
  isPreview = preview;
  rewardGold = 0;
  ++runSerial;
  // Raised last, so listeners already see the new serial, the loaded stars and the cleared flags.
  OnInit.Invoke();
}

void LevelManager::ResetStat() {
  UseTicket15 = false;
  UseTicket20 = false;
  UseHint = false;
  RetryCount = 0;
  RetryAfterHintCount = 0;
}

void LevelManager::AddTarget(ZorObject* obj) {
  breakableItems.push_back(obj);
  ++count;
}

void LevelManager::RemoveTarget(ZorObject* obj) {
  auto it = std::find(breakableItems.begin(), breakableItems.end(), obj);
  if (it == breakableItems.end()) return;
  // Erased before OnRemoved is raised, so a listener calling CheckLeftItem when the last target
  // goes gets 0.
  breakableItems.erase(it);
  --count;
  OnRemoved.Invoke(obj);
}

int LevelManager::CheckLeftItem() { return static_cast<int>(breakableItems.size()); }

int LevelManager::StarCount() {
  return (StarArray[0] ? 1 : 0) + (StarArray[1] ? 1 : 0) + (StarArray[2] ? 1 : 0);
}

void LevelManager::GameOver(bool isSuccess, bool killed) {
  if (gameOver_) return;
  // Stored before the callback, which can then read the reason for the end.
  isKilled = killed;
  // Copy first: the level-end handling may assign the next run's callback.
  if (auto callback = OnGameOver) callback(isSuccess);
  gameOver_ = true;
}

void LevelManager::ResetSession() {
  OnRemoved.Clear();
  OnGameOver = nullptr;
  OnInit.Clear();
  breakableItems.clear();
  count = 0;
  UseTicket15 = UseTicket20 = UseHint = false;
  InkSizeHint = 0.0f;
  gameOver_ = false;
  GameStarTime = 0.0f;
  isProtectDestroy = isKilled = isPreview = false;
  RetryAfterHintCount = 0;
  StarArray = {};
  StarArrayOrigin = {};
  rewardGold = 0;
  RetryCount = 0;
  swordShapeHistory.clear();
  swordShapeHistoryInkSize = 0.0f;
  currentLevelData = Level{};
  currentLevel = 0;
  waitingStar = 0;
  levelContent.reset();
  runSerial = 0;
}

namespace {
void ResetLevelSession() { LevelManager::ResetSession(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetLevelSession);
