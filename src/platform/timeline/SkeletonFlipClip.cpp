/*
 * Applies a facing on each processed frame, through the flip handle if one is bound, otherwise
 * through the sign of the skeleton's horizontal scale.
 */
#include "platform/timeline/SkeletonFlipClip.h"

#include <cmath>

#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonFlipHandle.h"
#include "platform/timeline/TimelineTypeRegistry.h"

namespace platform {

PLATFORM_REGISTER_PLAYABLE_ASSET(SkeletonFlipClip);

void SkeletonFlipClip::ProcessFrame(Object* binding, double /*clipTime*/) {
  if (auto* handle = dynamic_cast<SkeletonFlipHandle*>(binding)) {
    handle->SetFlipX(flipX);
  } else if (auto* figure = dynamic_cast<SkeletonAnimation*>(binding);
             figure && figure->skeleton()) {
    // Dropping the old sign keeps repeated frames from toggling: -1.5 becomes 1.5 unflipped and
    // stays -1.5 flipped.
    const float size = std::fabs(figure->skeleton()->scaleX());
    figure->skeleton()->setScaleX(flipX ? -size : size);
  }
}

}  // namespace platform
