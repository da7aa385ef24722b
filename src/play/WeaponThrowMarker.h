#pragma once

#include "platform/timeline/Marker.h"

// Tells the weapons of `Id` to leave the hand: pushed along `Angle` with `Power`, spun with
// `Spin`.
class WeaponThrowMarker : public platform::Marker {
 public:
  WeaponThrowMarker() { notificationId = "method"; }

  int Id = 0;
  // Degrees counter-clockwise from the facing direction.
  float Angle = 45;
  // Impulse strength.
  float Power = 7.5f;
  // Torque strength.
  float Spin = 15;

  template <class V>
  void Reflect(V& v) {
    platform::Marker::Reflect(v);
    v.Field("Id", Id);
    v.Field("Angle", Angle);
    v.Field("Power", Power);
    v.Field("Spin", Spin);
  }
};
