#pragma once

#include "play/ZorBlade.h"

// A weapon an enemy holds: knocked loose by a wall or when its enemy is hit, pushed away once
// more by the player's weapon after that, and gone at a touch of a "Weapon_s" object.
class ZorEnemy : public ZorBlade {
 public:
  ZorEnemy() : ZorBlade(1) {}

  // Struck by the player's weapon after it had been knocked loose.
  bool isHit = false;

  void CollsionEnter(const platform::Collision2D& collision) override;
  // Knocks the weapon loose: a held one falls free into the level content; either way its
  // first child stops matching the contact rules.
  void DropWeapon();
};
