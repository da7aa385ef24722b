#include "play/RunHooks.h"

#include "platform/core/StaticReset.h"

void RunHooks::Reset() {
  waitingStar = nullptr;
  saveWeaponSuccess = nullptr;
  enemyAnimator = nullptr;
  enemyTracks = nullptr;
}

namespace {
void ResetRunHooks() { RunHooks::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetRunHooks);
