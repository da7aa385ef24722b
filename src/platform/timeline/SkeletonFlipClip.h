#pragma once

#include "platform/timeline/PlayableAsset.h"

namespace platform {

// The clip of a skeleton flip track: while the playhead is inside it the bound skeleton faces
// left (`flipX`) or right; after it the last facing stays.
class SkeletonFlipClip : public PlayableAsset {
 public:
  bool flipX = false;

  template <class V>
  void Reflect(V& v) {
    PlayableAsset::Reflect(v);
    v.Field("flipX", flipX);
  }

  void ProcessFrame(Object* binding, double clipTime) override;
};

}  // namespace platform
