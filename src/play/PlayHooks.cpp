#include "play/PlayHooks.h"

#include "flow/MainManager.h"
#include "platform/core/StaticReset.h"
#include "play/WeaponPreview.h"

int PlayHooks::CurrentLevel() {
  if (currentLevel) return currentLevel();
  return MainManager::instance ? MainManager::instance->currentLevel : 0;
}

void PlayHooks::GameStart() {
  if (gameStart)
    gameStart();
  else if (MainManager::instance)
    MainManager::instance->GameStart();
}

void PlayHooks::OpenNotHandPopup() {
  if (openNotHandPopup)
    openNotHandPopup();
  else if (MainManager::instance)
    MainManager::instance->OpenNotHandPopup();
}

WeaponPreview* PlayHooks::Preview() {
  if (weaponPreview) return weaponPreview();
  if (!MainManager::instance || !MainManager::instance->weaponPreview) return nullptr;
  return MainManager::instance->weaponPreview->GetComponent<WeaponPreview>();
}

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
