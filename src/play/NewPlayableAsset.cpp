/*
 * Registers NewPlayableAsset as a playable asset type and adds no behaviour.
 */
#include "play/NewPlayableAsset.h"

#include "platform/timeline/TimelineTypeRegistry.h"

PLATFORM_REGISTER_PLAYABLE_ASSET(NewPlayableAsset);
