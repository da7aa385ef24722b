/*
 * Forwards the session interface to LevelManager's statics and holds no state of its own, so all
 * instances see the same run. SetCurrentLevelData comes before Init in a run's start and does not
 * itself change LevelManager::currentLevel.
 */
#include "play/LevelManagerSession.h"

#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"

void LevelManagerSession::SetCurrentLevelData(int level) {
  try {
    // Find gives nullptr for an index outside the table, which leads to the first warning; a table
    // that fails to load throws and leads to the second.
    if (const Level* record = LevelData::Load()->Find(level)) {
      LevelManager::currentLevelData = *record;
      return;
    }
    platform::Debug::LogWarning("level session: no level record " + std::to_string(level));
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("level session: ") + e.what());
  }
  // Both failures end here, so the previous level's record never stays in place under the new
  // index.
  LevelManager::currentLevelData = Level{};
}

void LevelManagerSession::Init(bool preview) { LevelManager::Init(preview); }
void LevelManagerSession::ResetStat() { LevelManager::ResetStat(); }
bool LevelManagerSession::isGameOver() const { return LevelManager::isGameOver; }
bool LevelManagerSession::isPreview() const { return LevelManager::isPreview; }
bool LevelManagerSession::UseHint() const { return LevelManager::UseHint; }
void LevelManagerSession::SetUseHint(bool value) { LevelManager::UseHint = value; }
int LevelManagerSession::RetryCount() const { return LevelManager::RetryCount; }
void LevelManagerSession::SetRetryCount(int value) { LevelManager::RetryCount = value; }
int LevelManagerSession::RetryAfterHintCount() const { return LevelManager::RetryAfterHintCount; }
void LevelManagerSession::SetRetryAfterHintCount(int value) {
  LevelManager::RetryAfterHintCount = value;
}
