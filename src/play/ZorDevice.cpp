/*
 * Bursts the device on a matching touch unless the game is over, handing the touching collider to
 * each fragment that still exists.
 */
#include "play/ZorDevice.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "play/LevelManager.h"
#include "play/ZorTags.h"
#include "play/ZorWeaponFrag.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ZorDevice);

void ZorDevice::TriggerEnter(const platform::Collider2D& other) {
  if (!HasTag(other, {ZorTags::Weapon, ZorTags::Enemy, ZorTags::Enemy_s}) ||
      LevelManager::isGameOver)
    return;
  SoundManager::PlayEffect(audioId);
  SpawnEffect(particle, gameObject());
  for (auto& frag : frags)
    if (ZorWeaponFrag* f = frag.get()) f->StartFrag(other);
  // Switched off last, once the effect has taken its parent and position from this object.
  gameObject().SetActive(false);
}
