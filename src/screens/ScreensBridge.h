#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

// Connects the game's subsystems for every engine: the flow's hooks to the localisation system
// (texts by key, the locale-changed event) and to the stage select (a raised last open stage
// reaches the lists' copy and every shown label); level play's hooks to the controller (its level,
// the game start, the hand overlay, the weapon preview); the level end to the HUD's flying stars;
// and the flow's session calls to the static level session.
class ScreensBridge final : public platform::EngineSystem {
 public:
  ScreensBridge();
  ~ScreensBridge() override;

 private:
  platform::ListenerId localeListener_ = 0;
};
