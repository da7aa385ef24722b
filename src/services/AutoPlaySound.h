#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// Plays a sound effect each time its object is shown.
class AutoPlaySound : public platform::Component {
 public:
  int32_t soundId = -1;
  bool isAutoPlay = true;

  // Plays `soundId`; nothing for a negative id.
  void PlaySound();
  // Plays `id`; nothing for a negative id.
  void PlaySFX(int id);

  void OnEnable() override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("soundId", soundId);
    v.Field("isAutoPlay", isAutoPlay);
  }
};
