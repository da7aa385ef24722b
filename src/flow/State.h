#pragma once

#include <string_view>

#include "platform/assets/ComponentReflection.h"

// The top-level state of the game; only MainManager changes it.
enum class State : int {
  Main = 0,          // main menu with the character idling
  Shop = 1,          // shop tab
  Character = 2,     // character (skin) tab
  InGameReady = 3,   // a level is loaded behind the ready screen
  InGame = 4,        // the character's run is playing
  InGameResult = 5,  // the run has ended; a result popup is shown
  Prologue = 6,      // the first-launch prologue is playing
};

PLATFORM_ENUM_NAMES(State, "Main", "Shop", "Character", "InGameReady", "InGame", "InGameResult",
                    "Prologue");

// The state's name as data and tools write it ("?" for a value outside the enumeration).
inline std::string_view StateName(State state) {
  const auto& names = platform::EnumNames<State>::names;
  const auto i = static_cast<size_t>(state);
  return i < names.size() ? names[i] : "?";
}
