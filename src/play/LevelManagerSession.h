#pragma once

#include "play/LevelSessionLink.h"

// The game flow's view of the level session: every call goes to the static LevelManager. It is
// the flow's default session.
class LevelManagerSession final : public LevelSessionLink {
 public:
  // currentLevelData = the level table's record of `level` (an empty record, logged, when the
  // table has none).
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
