/*
 * Makes the player's weapon rebound from solid contacts: a held one is knocked loose by a wall or
 * shield, a loose one is pushed again by shields only.
 */
#include "play/ZorWeapon.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/LevelManager.h"
#include "play/WallHitParticle.h"
#include "play/ZorTags.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ZorWeapon);

void ZorWeapon::CollsionEnter(const platform::Collision2D& collision) {
  if (LevelManager::isGameOver) return;
  const platform::Collider2D* other = collision.collider.get();
  platform::Rigidbody2D* body = Body();
  if (!other || !body) return;
  const platform::ContactPoint2D contact = collision.GetContact(0);
  if (body->isKinematic() && HasTag(*other, {ZorTags::Wall, ZorTags::Shield})) {
    SoundManager::PlayEffect(8);
    // A kinematic body does not respond to forces, so it turns dynamic before Push.
    body->setIsKinematic(false);
    ReleaseToLevel(gameObject());
    Push(contact.normal * 3.0f);
    if (other->gameObject().CompareTag(ZorTags::Shield) && transform().childCount() > 0)
      MakeIgnored(transform().GetChild(0)->gameObject());
    // The parent is read after ReleaseToLevel, so the effect goes under the weapon's new parent
    // and not under the hand.
    WallHitParticle::Spawn(transform().parent(), contact.point);
  } else if (!body->isKinematic() && HasTag(*other, {ZorTags::Shield})) {
    Push(contact.normal * 3.0f);
    SoundManager::PlayEffect(8);
    WallHitParticle::Spawn(transform().parent(), contact.point);
  }
}
