#include "play/ZorHooks.h"

#include "platform/core/StaticReset.h"

void ZorHooks::Reset() {
  levelContent = nullptr;
  playSound = nullptr;
  setNullGenericBinding = nullptr;
  rebuildGraph = nullptr;
  weaponThrow.Clear();
  weaponMake.Clear();
}

namespace {
void ResetZorHooks() { ZorHooks::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetZorHooks);
