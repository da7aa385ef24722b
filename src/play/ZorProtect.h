#pragma once

#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Ref.h"
#include "play/ZorObject.h"

// An object the weapon and the enemies must spare: touched by the player's weapon or an enemy
// it disappears and the level ends in failure, unless a target made it harmless first.
class ZorProtect : public ZorObject {
 public:
  // Effect spawned when it breaks (none when empty).
  platform::AssetReference particle;
  // Objects that break with it.
  std::vector<platform::Ref<ZorObject>> childObjs;
  // Sound effect played when it breaks.
  int audioID = 9;
  // Its loss counts as the character being killed.
  bool isPlayerKill = false;
  // Made harmless by a struck target (run-time).
  bool isIgnore = false;

  void TriggerEnter(const platform::Collider2D& other) override;

  template <class V>
  void Reflect(V& v) {
    ZorObject::Reflect(v);
    v.Field("particle", particle);
    v.Field("childObjs", childObjs);
    v.Field("audioID", audioID);
    v.Field("isPlayerKill", isPlayerKill);
  }
};
