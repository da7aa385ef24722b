/*
 * Registers the weapon-make receiver component and its marker type, and ties the receiver's
 * ResetStatics to the platform's static reset.
 */
#include "play/WeaponMakeMarkerReceiver.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/StaticReset.h"
#include "platform/timeline/TimelineTypeRegistry.h"

PLATFORM_REGISTER_COMPONENT(WeaponMakeMarkerReceiver);
PLATFORM_REGISTER_MARKER(WeaponMakeMarker);

namespace {
void ResetWeaponMakeMarkerReceiver() { WeaponMakeMarkerReceiver::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetWeaponMakeMarkerReceiver);
}  // namespace
