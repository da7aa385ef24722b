#include "play/PlayHooks.h"

#include "platform/core/StaticReset.h"

void PlayHooks::Reset() {
  currentLevel = nullptr;
  gameStart = nullptr;
  openNotHandPopup = nullptr;
  weaponPreview = nullptr;
  characterWeapon = nullptr;
  weaponBehaviour = nullptr;
}

namespace {
void ResetPlayHooks() { PlayHooks::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetPlayHooks);
