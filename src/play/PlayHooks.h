#pragma once

#include <functional>

namespace platform {
class GameObject;
class Rigidbody2D;
}  // namespace platform
class WeaponPreview;

// Where level play reaches the game flow, the character and the level objects. The flow calls
// go to the main flow controller (MainManager.instance) unless a test fills the slot; the
// character and weapon-behaviour slots are filled by the character run and the level objects
// when they land. Unset slots without a controller are skipped (level index 0 is assumed), so
// the session and the drawing area also run on their own in tests and tools.
struct PlayHooks {
  // The current level index (default: the flow controller's currentLevel).
  static inline std::function<int()> currentLevel;
  // Starts the level with the weapon just built (default: MainManager.GameStart).
  static inline std::function<void()> gameStart;
  // Opens the overlay telling the player that the sword must touch the hand (default:
  // MainManager.OpenNotHandPopup).
  static inline std::function<void()> openNotHandPopup;
  // The weapon preview (default: the flow controller's weaponPreview object's component).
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

  static int CurrentLevel();
  static void GameStart();
  static void OpenNotHandPopup();
  static WeaponPreview* Preview();
  static void Reset();
};
