/*
 * Forwards the flow's session calls to LevelManager's static members and keeps no state of its
 * own. SetCurrentLevelData does more: it loads the level table, finds the record and stores it as
 * the current level.
 */
#include "flow/LevelManagerSession.h"

#include "platform/core/Debug.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"

void LevelManagerSession::SetCurrentLevelData(int level) {
  try {
    auto table = LevelData::Load();
    if (const Level* record = table->Find(level)) {
      // Assigning the record itself, not its pointer, keeps the current level independent of the
      // local table handle.
      LevelManager::currentLevelData = *record;
      return;
    }
    platform::Debug::LogError("level " + std::to_string(level) + " is not in the level table");
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("level table: ") + e.what());
  }
  // Reached when the level is not found or a standard exception was caught; the default record
  // replaces the previous level's data, so stale values cannot carry over.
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
