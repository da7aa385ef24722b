/*
 * Registers the receiver component and its marker type, and has the static reset clear the state
 * that the receivers share.
 */
#include "play/AnimatorTriggerMarkerReceiver.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/StaticReset.h"
#include "platform/timeline/TimelineTypeRegistry.h"

PLATFORM_REGISTER_COMPONENT(AnimatorTriggerMarkerReceiver);
PLATFORM_REGISTER_MARKER(AnimatorTriggerMarker);

namespace {
void ResetAnimatorTriggerMarkerReceiver() { AnimatorTriggerMarkerReceiver::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetAnimatorTriggerMarkerReceiver);
}  // namespace
