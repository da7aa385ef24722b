#pragma once

#include "play/AnimatorTriggerMarker.h"
#include "play/RunMarkerReceiver.h"

// Placed on objects the run's tracks bind to: announces each AnimatorTriggerMarker once per run.
class AnimatorTriggerMarkerReceiver final : public RunMarkerReceiver<AnimatorTriggerMarker> {};
