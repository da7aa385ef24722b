/*
 * Starts a skeleton animation when a timeline clip is entered, using a reference resolved while
 * the timeline is read, so a bad address fails the load rather than playback.
 */
#include "platform/timeline/SkeletonAnimationStateClip.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/FieldLoadContext.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/timeline/TimelineTypeRegistry.h"

namespace platform {

PLATFORM_REGISTER_PLAYABLE_ASSET(SkeletonAnimationStateClip);

void SkeletonAnimationStateClip::OnClipStart(Object* binding, double clipTime) {
  auto* figure = dynamic_cast<SkeletonAnimation*>(binding);
  if (!figure || !animationReference) return;
  // Entering 0.3 s into the clip starts the animation at 0.3 s, in step with the playhead.
  if (auto entry = figure->SetAnimation(0, animationReference->animationName, loop))
    entry->setTrackTime(static_cast<float>(clipTime));
}

void SkeletonAnimationStateClip::ResolveAssets(FieldLoadContext& ctx) {
  if (animationReferenceAddress.empty()) ctx.Fail("an animation reference is required");
  try {
    animationReference =
        AssetStore::Instance().Load<AnimationReferenceAsset>(animationReferenceAddress.address());
  } catch (const std::exception& e) {
    ctx.Fail(e.what());
  }
}

}  // namespace platform
