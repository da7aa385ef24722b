#pragma once

#include <functional>

namespace platform {
class GameObject;
class Rigidbody2D;
}  // namespace platform

// Where the weapon construction reaches the character and the weapon's behaviour.
struct PlayHooks {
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

  static void Reset();
};
