#pragma once

#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Ref.h"
#include "play/ZorObject.h"

class ZorWeaponFrag;

// A device that bursts into its fragments when the player's weapon or an enemy touches it.
class ZorDevice : public ZorObject {
 public:
  // Effect spawned when it bursts (none when empty).
  platform::AssetReference particle;
  // The fragments it scatters, in order.
  std::vector<platform::Ref<ZorWeaponFrag>> frags;
  // Sound effect played when it bursts.
  int audioId = 11;

  void TriggerEnter(const platform::Collider2D& other) override;

  template <class V>
  void Reflect(V& v) {
    ZorObject::Reflect(v);
    v.Field("particle", particle);
    v.Field("frags", frags);
    v.Field("audioId", audioId);
  }
};
