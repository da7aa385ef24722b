#pragma once

#include "play/RunMarkerReceiver.h"
#include "play/WeaponThrowMarker.h"

// Placed on objects the run's tracks bind to: announces each WeaponThrowMarker once per run.
class WeaponThrowMarkerReceiver final : public RunMarkerReceiver<WeaponThrowMarker> {};
