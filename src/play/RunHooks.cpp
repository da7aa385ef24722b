/*
 * Empties the star slot, also on static reset, so WaitingStar returns 0.
 */
#include "play/RunHooks.h"

#include "platform/core/StaticReset.h"

void RunHooks::Reset() { waitingStar = nullptr; }

namespace {
void ResetRunHooks() { RunHooks::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetRunHooks);
