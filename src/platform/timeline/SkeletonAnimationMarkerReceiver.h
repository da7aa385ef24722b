#pragma once

#include "platform/core/Component.h"
#include "platform/timeline/INotificationReceiver.h"

namespace platform {

// Plays the animation of every SkeletonAnimationMarker that reaches its object on the
// object's SkeletonAnimation.
class SkeletonAnimationMarkerReceiver : public Component, public INotificationReceiver {
 public:
  void OnNotify(PlayableDirector& origin, const Marker& notification) override;
};

}  // namespace platform
