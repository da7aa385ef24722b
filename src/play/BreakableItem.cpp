/*
 * Handles a contact with a weapon-tagged collider: spawns the effect, deactivates the object and,
 * for PROTECT, ends the game; after game over, contacts are ignored.
 */
#include "play/BreakableItem.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "play/LevelManager.h"
#include "play/ZorObject.h"
#include "play/ZorTags.h"

PLATFORM_REGISTER_COMPONENT(BreakableItem);

void BreakableItem::OnTriggerEnter2D(const platform::Collider2D& other) {
  if (!other.gameObject().CompareTag(ZorTags::Weapon) || LevelManager::isGameOver) return;
  ZorObject::SpawnEffect(particle, gameObject());
  gameObject().SetActive(false);
  if (itemType == ItemType::PROTECT) LevelManager::GameOver(false, false);
}
