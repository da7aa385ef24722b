#pragma once

#include "flow/LevelSessionLink.h"

// The flow's view of the level session over the static LevelManager of level play, so the flow,
// the screens and the level objects read and write the same attempt bookkeeping.
class LevelManagerSession final : public LevelSessionLink {
 public:
  void SetCurrentLevelData(int level) override;
  void Init(bool preview) override;
  void ResetStat() override;
  bool isGameOver() const override;
  bool isPreview() const override;
  bool UseHint() const override;
  void SetUseHint(bool value) override;
  int RetryCount() const override;
  void SetRetryCount(int value) override;
  int RetryAfterHintCount() const override;
  void SetRetryAfterHintCount(int value) override;
};
