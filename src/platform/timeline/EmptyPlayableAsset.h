#pragma once

#include "platform/timeline/PlayableAsset.h"

namespace platform {

// A placeholder clip that plays nothing (clips that mark a span for the game to fill in).
class EmptyPlayableAsset : public PlayableAsset {};

}  // namespace platform
