#pragma once

#include <memory>

// What the game flow asks of the level session: the calls go to the static LevelManager
// (LevelManagerSession) unless a test installs a recording session with SetCurrent.
class LevelSessionLink {
 public:
  virtual ~LevelSessionLink() = default;

  // currentLevelData = the level table's record of `level`.
  virtual void SetCurrentLevelData(int level) = 0;
  // Starts a run (LevelManager.Init).
  virtual void Init(bool preview) = 0;
  // Forgets the attempt series: tickets, hint flag, both retry counters.
  virtual void ResetStat() = 0;
  virtual bool isGameOver() const = 0;
  virtual bool isPreview() const = 0;
  virtual bool UseHint() const = 0;
  virtual void SetUseHint(bool value) = 0;
  virtual int RetryCount() const = 0;
  virtual void SetRetryCount(int value) = 0;
  virtual int RetryAfterHintCount() const = 0;
  virtual void SetRetryAfterHintCount(int value) = 0;

  static LevelSessionLink& Current();
  // Installs the session (nullptr brings back the default).
  static void SetCurrent(std::unique_ptr<LevelSessionLink> session);
};
