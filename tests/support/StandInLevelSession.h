#pragma once

#include "play/LevelSessionLink.h"

// The level session's bookkeeping as the flow needs it, kept here until the level session of
// level play replaces it. `GameOver` ends a run the way the level end would.
class StandInLevelSession final : public LevelSessionLink {
 public:
  void SetCurrentLevelData(int level) override { currentLevel = level; }
  void Init(bool preview) override {
    gameOver = false;
    previewRun = preview;
    ++inits;
  }
  void ResetStat() override {
    useHint = false;
    retryCount = 0;
    retryAfterHintCount = 0;
    ++resets;
  }
  bool isGameOver() const override { return gameOver; }
  bool isPreview() const override { return previewRun; }
  bool UseHint() const override { return useHint; }
  void SetUseHint(bool value) override { useHint = value; }
  int RetryCount() const override { return retryCount; }
  void SetRetryCount(int value) override { retryCount = value; }
  int RetryAfterHintCount() const override { return retryAfterHintCount; }
  void SetRetryAfterHintCount(int value) override { retryAfterHintCount = value; }

  void GameOver() { gameOver = true; }

  int currentLevel = -1;
  bool gameOver = false;
  bool previewRun = false;
  bool useHint = false;
  int retryCount = 0;
  int retryAfterHintCount = 0;
  int inits = 0;
  int resets = 0;
};
