#pragma once

#include "platform/core/Ref.h"
#include "play/ZorObject.h"

namespace platform {
class Rigidbody2D;
}

// An object an enemy holds that a wall or the player's weapon knocks loose; a "Weapon_s"
// object makes it vanish.
class ZorEnemyThrow : public ZorObject {
 public:
  platform::Ref<platform::Rigidbody2D> rigid;

  void CollsionEnter(const platform::Collision2D& collision) override;

  template <class V>
  void Reflect(V& v) {
    ZorObject::Reflect(v);
    v.Field("rigid", rigid);
  }
};
