/*
 * Forwards timeline markers with a matching Id to one animator as triggers, listening only between
 * OnEnable and OnDisable.
 */
#include "play/AnimatorTriggerReceiver.h"

#include "platform/assets/ComponentReflection.h"
#include "play/AnimatorTriggerMarkerReceiver.h"

PLATFORM_REGISTER_COMPONENT(AnimatorTriggerReceiver);

void AnimatorTriggerReceiver::OnEnable() {
  // The callback holds a bare `this`, so OnDisable must remove it.
  listener_ = AnimatorTriggerMarkerReceiver::onReceive.Add(
      [this](const AnimatorTriggerMarker& marker) { OnTrigger(marker); });
}

void AnimatorTriggerReceiver::OnDisable() {
  AnimatorTriggerMarkerReceiver::onReceive.Remove(listener_);
  listener_ = 0;
}

void AnimatorTriggerReceiver::OnTrigger(const AnimatorTriggerMarker& marker) {
  if (marker.Id != Id || !animator) return;
  animator->SetTrigger(marker.triggerString);
}
