/*
 * Breaks a protected object on contact with a weapon or enemy, fails the level and passes the
 * break on to its dependent objects.
 */
#include "play/ZorProtect.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "play/LevelManager.h"
#include "play/ZorTags.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ZorProtect);

void ZorProtect::TriggerEnter(const platform::Collider2D& other) {
  if (isIgnore || !HasTag(other, {ZorTags::Weapon, ZorTags::Enemy, ZorTags::Enemy_s}) ||
      LevelManager::isGameOver)
    return;
  SoundManager::PlayEffect(audioID);
  SpawnEffect(particle, gameObject());
  // Set before GameOver runs, so code reached from that call already sees it.
  LevelManager::isProtectDestroy = true;
  gameObject().SetActive(false);
  LevelManager::GameOver(false, isPlayerKill);
  for (auto& child : childObjs)
    if (ZorObject* object = child.get()) object->ParentDestroy();
}
