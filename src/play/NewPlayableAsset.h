#pragma once

#include "platform/timeline/PlayableAsset.h"

// A placeholder clip for timelines: its playable has no inputs and does nothing.
class NewPlayableAsset : public platform::PlayableAsset {};
