#pragma once

#include <memory>

// What the game flow asks of the level session (the static LevelManager of level play). Until
// the level session plugs its adapter in with SetCurrent, StandInLevelSession keeps the attempt
// bookkeeping itself, so the flow behaves the same either way.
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
  // Installs the session (nullptr brings back the stand-in).
  static void SetCurrent(std::unique_ptr<LevelSessionLink> session);
};
