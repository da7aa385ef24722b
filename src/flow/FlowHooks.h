#pragma once

#include <functional>
#include <string>

#include "platform/core/Event.h"

// The calls the game flow makes into subsystems that do not exist yet. Each slot is empty (the
// call does nothing) until its subsystem lands; then the call site calls it directly, as it
// already does for sound, analytics and the level log, and the slot goes. The comment names the
// subsystem. Tests fill slots to watch the calls.
struct FlowHooks {
  // Ad manager (ADManager) initialisation.
  std::function<void()> adInit;
  // Stage select (StageLabel.OnStageChanged, StageList.lastOpenStage): a new last open stage.
  std::function<void(int lastOpenStage)> stageChanged;
  // Shop screens (ShopMenu.SelectTab).
  std::function<void(int tab)> shopSelectTab;

  // Localisation: the text of a key in the selected locale (without it the key itself).
  std::function<std::string(const std::string& key)> localize;

  // Raised by the localisation system when the selected locale changes.
  platform::Event<const std::string&> localeChanged;

  static FlowHooks& Get();
  static void Reset();
};

// Calls a hook slot when it is filled.
template <class F, class... Args>
void CallHook(const F& slot, Args&&... args) {
  if (slot) slot(std::forward<Args>(args)...);
}
