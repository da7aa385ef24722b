#pragma once

#include "platform/core/Component.h"

// A one-shot effect's life: when it starts it emits `burst` particles on its object's particle
// system (if any) and it removes its object after `seconds` of game time.
class EffectLifetime : public platform::Component {
 public:
  // Particles emitted at once (0 for none).
  int burst = 0;
  // Seconds of game time before the effect object is destroyed.
  float seconds = 1.0f;

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("burst", burst);
    v.Field("seconds", seconds);
  }

 private:
  platform::Coroutine DestroyLater();
};
