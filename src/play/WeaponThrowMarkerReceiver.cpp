/*
 * Registers the weapon-throw receiver component and its marker type, and ties the receiver's
 * ResetStatics to the platform's static reset.
 */
#include "play/WeaponThrowMarkerReceiver.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/StaticReset.h"
#include "platform/timeline/TimelineTypeRegistry.h"

PLATFORM_REGISTER_COMPONENT(WeaponThrowMarkerReceiver);
PLATFORM_REGISTER_MARKER(WeaponThrowMarker);

namespace {
void ResetWeaponThrowMarkerReceiver() { WeaponThrowMarkerReceiver::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetWeaponThrowMarkerReceiver);
}  // namespace
