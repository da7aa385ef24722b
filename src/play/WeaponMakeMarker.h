#pragma once

#include "platform/timeline/Marker.h"

// Tells the run to hand out a fresh weapon: `Id` 0 is the character's drawn weapon, other ids
// the enemies' hand weapons of that id.
class WeaponMakeMarker : public platform::Marker {
 public:
  WeaponMakeMarker() { notificationId = "method"; }

  int Id = 1;

  template <class V>
  void Reflect(V& v) {
    platform::Marker::Reflect(v);
    v.Field("Id", Id);
  }
};
