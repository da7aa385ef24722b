#pragma once

#include <array>
#include <functional>

// Where level play reaches the game flow and the character. The main flow controller and the
// character fill these in when they wake; unset hooks are skipped (and a level index of 0 is
// assumed), so the session and the drawing area also run on their own in tests and tools.
struct PlayHooks {
  // The flow controller's current level index.
  static inline std::function<int()> currentLevel;
  // Starts the level with the weapon just built (closes the ready screen).
  static inline std::function<void()> gameStart;
  // Opens the overlay telling the player that the sword must touch the hand.
  static inline std::function<void()> openNotHandPopup;

  // The profile's stars of a level (bit i of its stored star byte as entry i).
  static inline std::function<std::array<bool, 8>(int)> starsOfLevel;

  static int CurrentLevel() { return currentLevel ? currentLevel() : 0; }
  static std::array<bool, 8> StarsOf(int level) {
    return starsOfLevel ? starsOfLevel(level) : std::array<bool, 8>{};
  }
  static void Reset();
};
