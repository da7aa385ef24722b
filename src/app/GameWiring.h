#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

// The one place where the game's layers are connected at start, for every engine (the game and
// the test harness alike): what a lower layer raises and a higher one must follow without
// being shown. Everything else calls downward or subscribes while shown.
class GameWiring final : public platform::EngineSystem {
 public:
  GameWiring();
  ~GameWiring() override;

 private:
  platform::ListenerId stageListener_ = 0;
};
