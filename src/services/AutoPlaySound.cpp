/*
 * Hands a sound id to the sound manager when enabled or on request, and stays silent if there is
 * no manager.
 */
#include "services/AutoPlaySound.h"

#include "platform/assets/ComponentReflection.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(AutoPlaySound);

void AutoPlaySound::OnEnable() {
  if (isAutoPlay && soundId >= 0) PlaySFX(soundId);
}

void AutoPlaySound::PlaySound() { PlaySFX(soundId); }

void AutoPlaySound::PlaySFX(int id) {
  if (id < 0) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(id);
}
