#pragma once

#include <string>

#include "platform/timeline/Marker.h"

namespace platform {

// A marker that asks the skeleton of the object it reaches to play an animation (for
// one-off gestures laid over a walk): `animationName` on `track`, looping or once, the track
// cleared again when a one-off completes so the lower tracks show through.
class SkeletonAnimationMarker : public Marker {
 public:
  std::string animationName;
  int track = 1;
  bool loop = false;

  template <class V>
  void Reflect(V& v) {
    Marker::Reflect(v);
    v.Field("animationName", animationName);
    v.Field("track", track);
    v.Field("loop", loop);
  }
};

}  // namespace platform
