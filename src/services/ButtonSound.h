#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// Makes its object's button play a sound effect on every tap.
class ButtonSound : public platform::Component {
 public:
  int32_t soundId = -1;

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("soundId", soundId);
  }
};
