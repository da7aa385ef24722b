/*
 * Flings a broken device's fragments away and lets them drop at a wall. StartFrag activates the
 * fragment, applies one impulse and moves it out of the device; CollsionEnter later frees a body
 * that is still kinematic. The random generator is static, so all fragments draw from one sequence
 * and the order of their calls shapes the result.
 */
#include "play/ZorWeaponFrag.h"

#include <cmath>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/LevelManager.h"
#include "play/ZorTags.h"
#include "services/SoundManager.h"

using platform::Vector2;

PLATFORM_REGISTER_COMPONENT(ZorWeaponFrag);

std::mt19937& ZorWeaponFrag::Random() {
  // Every run flings fragments the same way, whatever was played before it in this process.
  if (seededRun_ != LevelManager::runSerial) {
    random_.seed(kSeed);
    seededRun_ = LevelManager::runSerial;
  }
  return random_;
}

void ZorWeaponFrag::Reset() {
  random_.seed(kSeed);
  seededRun_ = -1;
}

namespace {
// A uniformly distributed point inside the unit circle.
Vector2 InsideUnitCircle(std::mt19937& random) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // The square root spreads points evenly over the area, where a plain draw would crowd the
  // centre: a draw of 0.25 gives radius 0.5, and that inner circle holds a quarter of the area.
  const float r = std::sqrt(unit(random));
  const float a = unit(random) * 6.2831853f;
  return {r * std::cos(a), r * std::sin(a)};
}

void ResetFragRandom() { ZorWeaponFrag::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetFragRandom);

void ZorWeaponFrag::StartFrag(const platform::Collider2D& other) {
  const platform::Vector3 p3 = transform().position();
  const Vector2 p(p3.x, p3.y);
  const Vector2 q = other.ClosestPoint(p);
  const Vector2 r = InsideUnitCircle(Random());
  // Activated first, so the body is live when the impulse reaches it.
  gameObject().SetActive(true);
  // If q equals p, the random offset alone decides the direction.
  if (platform::Rigidbody2D* body = rigid2d.get())
    body->AddForce((p + r * 0.1f - q).normalized() * force, platform::ForceMode2D::Impulse);
  platform::GameObject* parent = gameObject().parent();
  gameObject().SetParent(parent ? parent->parent() : nullptr, true);
}

void ZorWeaponFrag::CollsionEnter(const platform::Collision2D& collision) {
  if (LevelManager::isGameOver) return;
  const platform::Collider2D* other = collision.collider.get();
  platform::Rigidbody2D* body = rigid2d.get();
  if (!other || !body) return;
  // The branch clears the kinematic state it tests for, so later wall contacts add no further
  // push.
  if (body->isKinematic() && HasTag(*other, {ZorTags::Wall})) {
    SoundManager::PlayEffect(8);
    body->setIsKinematic(false);
    gameObject().SetParent(nullptr, true);
    body->AddForce(collision.GetContact(0).normal * 3.0f, platform::ForceMode2D::Impulse);
  }
}
