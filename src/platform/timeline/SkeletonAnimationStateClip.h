#pragma once

#include <memory>

#include "platform/assets/AssetReference.h"
#include "platform/skeleton/AnimationReferenceAsset.h"
#include "platform/timeline/PlayableAsset.h"

namespace platform {

// The clip of a skeleton-animation-state track: when the playhead enters it, the bound
// skeleton plays the referenced animation on track 0 (looping or once), from the time already
// spent inside the clip.
class SkeletonAnimationStateClip : public PlayableAsset {
 public:
  // Authored: the address of an AnimationReferenceAsset.
  AssetReference animationReferenceAddress;
  bool loop = true;
  // The reference the clip plays; loaded from the address, and replaceable by the game.
  std::shared_ptr<const AnimationReferenceAsset> animationReference;

  template <class V>
  void Reflect(V& v) {
    PlayableAsset::Reflect(v);
    v.Field("animationReference", animationReferenceAddress);
    v.Field("loop", loop);
  }

  void OnClipStart(Object* binding, double clipTime) override;
  void ResolveAssets(FieldLoadContext& ctx) override;
};

}  // namespace platform
