/*
 * Handles contacts of an enemy's weapon in two stages. A wall frees a held weapon and leaves isHit
 * false; the player's weapon can then strike the loose one once, which sets isHit and bars further
 * knocks. Both stages share the sound, the push along the contact normal and the wall-hit
 * particle.
 */
#include "play/ZorEnemy.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/LevelManager.h"
#include "play/WallHitParticle.h"
#include "play/ZorTags.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ZorEnemy);

void ZorEnemy::CollsionEnter(const platform::Collision2D& collision) {
  if (LevelManager::isGameOver) return;
  const platform::Collider2D* other = collision.collider.get();
  if (!other) return;
  const bool held = IsHeld();
  const bool knocked = (held && HasTag(*other, {ZorTags::Wall})) ||
                       (!held && Body() && HasTag(*other, {ZorTags::Weapon}));
  if (!isHit && knocked) {
    const platform::ContactPoint2D contact = collision.GetContact(0);
    SoundManager::PlayEffect(8);
    // DropWeapon comes before Push so that the impulse meets a body that is already dynamic.
    DropWeapon();
    Push(contact.normal * 3.0f);
    WallHitParticle::Spawn(transform().parent(), contact.point);
  } else if (HasTag(*other, {ZorTags::Weapon_s})) {
    gameObject().SetActive(false);
  }
}

void ZorEnemy::DropWeapon() {
  if (IsHeld()) {
    Body()->setIsKinematic(false);
    ReleaseToLevel(gameObject());
  } else {
    isHit = true;
  }
  if (transform().childCount() > 0) MakeIgnored(transform().GetChild(0)->gameObject());
}
