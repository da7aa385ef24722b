/*
 * Routes effect sounds to the hook when one is set, otherwise to the sound object if it exists,
 * and empties the hooks and events at static reset.
 */
#include "play/ZorHooks.h"

#include "platform/core/StaticReset.h"
#include "services/SoundManager.h"

void ZorHooks::PlaySound(int id) {
  if (playSound) {
    playSound(id);
  } else if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySfx(id);
  }
}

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
