#pragma once

#include "play/ZorBlade.h"

// The player's weapon on its root "weapon_root": held in the hand slot (kinematic, swept every
// physics step) until a throw marker releases it or a wall or shield knocks it loose.
class ZorWeapon : public ZorBlade {
 public:
  ZorWeapon() : ZorBlade(0) {}

  // The stroke passed through the hand.
  bool handTriggered = true;

  void CollsionEnter(const platform::Collision2D& collision) override;

  template <class V>
  void Reflect(V& v) {
    ZorBlade::Reflect(v);
    v.Field("handTriggered", handTriggered);
  }
};
