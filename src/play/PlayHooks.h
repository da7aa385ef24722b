#pragma once

#include <functional>

namespace platform {
class GameObject;
class Rigidbody2D;
}  // namespace platform
class WeaponPreview;

// Where level play reaches the game flow, the character and the level objects. Each
// owner fills its hooks in when it wakes; unset hooks are skipped (and a level index of 0 is
// assumed), so the session and the drawing area also run on their own in tests and tools.
struct PlayHooks {
  // The flow controller's current level index.
  static inline std::function<int()> currentLevel;
  // Starts the level with the weapon just built (closes the ready screen).
  static inline std::function<void()> gameStart;
  // Opens the overlay telling the player that the sword must touch the hand.
  static inline std::function<void()> openNotHandPopup;
  // The flow controller's weapon preview.
  static inline std::function<WeaponPreview*()> weaponPreview;
  // Hands the character its new weapon: the ink it used, the weapon in the hand slot and the
  // inactive template the run re-makes it from.
  static inline std::function<void(float usedInk, platform::GameObject* currentWeapon,
                                   platform::GameObject* weaponGo)>
      characterWeapon;
  // Gives a weapon root its weapon behaviour, which keeps the root's body and whether the stroke
  // passed through the hand.
  static inline std::function<void(platform::GameObject& root, platform::Rigidbody2D& rigid,
                                   bool handTriggered)>
      weaponBehaviour;

  static int CurrentLevel() { return currentLevel ? currentLevel() : 0; }
  static void Reset();
};
