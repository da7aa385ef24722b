/*
 * Ends the level as a loss by the character's death, with a sound, when an enemy-tagged trigger
 * touches the body before the game is over.
 */
#include "play/ZorPlayerBody.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/physics/Collider2D.h"
#include "play/LevelManager.h"
#include "play/ZorTags.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ZorPlayerBody);

void ZorPlayerBody::TriggerEnter(const platform::Collider2D& other) {
  if (!HasTag(other, {ZorTags::Enemy, ZorTags::Enemy_s}) || LevelManager::isGameOver) return;
  LevelManager::GameOver(false, true);
  SoundManager::PlayEffect(9);
}
