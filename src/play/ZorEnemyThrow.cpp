/*
 * Frees a held object on its first contact with a wall or the player's weapon and pushes it along
 * the contact normal.
 */
#include "play/ZorEnemyThrow.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/LevelManager.h"
#include "play/ZorTags.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ZorEnemyThrow);

void ZorEnemyThrow::CollsionEnter(const platform::Collision2D& collision) {
  if (LevelManager::isGameOver) return;
  const platform::Collider2D* other = collision.collider.get();
  platform::Rigidbody2D* body = rigid.get();
  if (!other) return;
  // The body comes from rigid alone; when that is unset, only the Weapon_s reaction is left.
  // Freeing clears the kinematic flag, so later contacts skip this branch.
  if (body && body->isKinematic() && HasTag(*other, {ZorTags::Wall, ZorTags::Weapon})) {
    SoundManager::PlayEffect(8);
    body->setIsKinematic(false);
    gameObject().SetParent(nullptr, true);
    body->AddForce(collision.GetContact(0).normal * 3.0f, platform::ForceMode2D::Impulse);
  } else if (HasTag(*other, {ZorTags::Weapon_s})) {
    gameObject().SetActive(false);
  }
}
