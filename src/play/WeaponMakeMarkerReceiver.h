#pragma once

#include "play/RunMarkerReceiver.h"
#include "play/WeaponMakeMarker.h"

// Placed on objects the run's tracks bind to: announces each WeaponMakeMarker once per run.
class WeaponMakeMarkerReceiver final : public RunMarkerReceiver<WeaponMakeMarker> {};
