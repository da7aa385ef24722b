/*
 * Turns one skeleton left or right through the sign of its horizontal scale, so the facing is read
 * back from the skeleton rather than stored here.
 */
#include "platform/skeleton/SkeletonFlipHandle.h"

#include <cmath>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(SkeletonFlipHandle);

SkeletonAnimation* SkeletonFlipHandle::target() const {
  if (SkeletonAnimation* s = skeletonAnimation.get()) return s;
  return gameObject().GetComponent<SkeletonAnimation>();
}

void SkeletonFlipHandle::SetFlipX(bool flipped) {
  SkeletonAnimation* s = target();
  if (!s || !s->skeleton()) return;
  // Dropping the old sign first makes repeated calls harmless: -2 flipped again stays -2.
  const float size = std::fabs(s->skeleton()->scaleX());
  s->skeleton()->setScaleX(flipped ? -size : size);
}

bool SkeletonFlipHandle::flipX() const {
  SkeletonAnimation* s = target();
  return s && s->skeleton() && s->skeleton()->scaleX() < 0;
}

}  // namespace platform
