/*
 * Empties both weapon hooks, also through a registered static reset.
 */
#include "play/PlayHooks.h"

#include "platform/core/StaticReset.h"

void PlayHooks::Reset() {
  characterWeapon = nullptr;
  weaponBehaviour = nullptr;
}

namespace {
void ResetPlayHooks() { PlayHooks::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetPlayHooks);
