/*
 * Breaks a target or collects a star when a weapon strikes it. The trigger stores the direction of
 * the blade's nearest segment, and OnHit then disables the collider, disarms the linked protected
 * objects and plays the break. From there the kinds part: a target is handed over for splitting
 * along that direction and leaves the session's list, while a star marks its StarArray entry and
 * raises OnGetStar. ParentDestroy plays the break without touching session state.
 */
#include "play/ZorTargetItem.h"

#include <algorithm>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Animator.h"
#include "play/HitPieces.h"
#include "play/LevelManager.h"
#include "play/ZorProtect.h"
#include "play/ZorTags.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ZorTargetItem);

void ZorTargetItem::OnEnable() {
  if (!IsStar()) {
    LevelManager::AddTarget(this);
    return;
  }
  // Collected in an earlier successful run: the star cannot be collected again.
  if (LevelManager::StarArray[static_cast<size_t>(StarIndex(targetType))])
    gameObject().SetActive(false);
}

void ZorTargetItem::OnDisable() {
  // Mirrors OnEnable, which does not register stars.
  if (!IsStar()) LevelManager::RemoveTarget(this);
}

void ZorTargetItem::OnDestroy() {
  if (!IsStar()) LevelManager::RemoveTarget(this);
}

void ZorTargetItem::TriggerEnter(const platform::Collider2D& other) {
  if (isHit || !HasTag(other, {ZorTags::Weapon, ZorTags::Weapon_s}) || LevelManager::isGameOver)
    return;
  bladeDirection_ = BladeDirection(other);
  OnHit();
}

int ZorTargetItem::KindSound(ZorTargetItemType type) {
  switch (type) {
    case ZorTargetItemType::Apple:
    case ZorTargetItemType::Strawberry:
      return kFruitSound;
    case ZorTargetItemType::Candle:
      return kCandleSound;
    default:
      return -1;
  }
}

platform::Vector2 ZorTargetItem::BladeDirection(const platform::Collider2D& other) const {
  // The weapon's segment nearest this item, in world units.
  const auto* line = other.gameObject().GetComponent<platform::LineRenderer>();
  // Without a line of at least two points the blade counts as horizontal.
  if (!line || line->positionCount() < 2) return {1, 0};
  const platform::Matrix2D m = other.transform().localToWorldMatrix();
  const platform::Vector2 c(transform().position());
  float best = 1e30f;
  platform::Vector2 dir{1, 0};
  for (int i = 0; i + 1 < line->positionCount(); ++i) {
    const platform::Vector2 a = m.MultiplyPoint(platform::Vector2(line->positions[i]));
    const platform::Vector2 b = m.MultiplyPoint(platform::Vector2(line->positions[i + 1]));
    const platform::Vector2 d = b - a;
    const float len2 = platform::Vector2::Dot(d, d);
    // Coinciding points have no direction and would make the division below divide by zero.
    if (len2 <= 0) continue;
    // The item's centre projected onto the segment, held between its ends. With a = (0,0), b =
    // (4,0) and c = (1,3), t is 4 / 16 = 0.25, the nearest point is (1,0) and the squared distance
    // is 9.
    const float t = std::clamp(platform::Vector2::Dot(c - a, d) / len2, 0.0f, 1.0f);
    const float dist = (a + d * t - c).sqrMagnitude();
    if (dist < best) {
      best = dist;
      dir = d;
    }
  }
  // Keeps the segment's length, so it is a direction but not a unit vector.
  return dir;
}

void ZorTargetItem::DisableOwnCollider() {
  if (auto* collider = gameObject().GetComponent<platform::Collider2D>())
    collider->setEnabled(false);
}

void ZorTargetItem::OnHit() {
  isHit = true;
  DisableOwnCollider();
  // Done at the hit itself, so a weapon that reaches a linked object later in the same stroke no
  // longer fails the level.
  for (auto& protect : disableProtect)
    if (ZorProtect* p = protect.get()) p->isIgnore = true;
  SpawnEffect(particle, gameObject());
  if (platform::Animator* a = animator.get())
    a->SetTrigger(trigger);
  else
    gameObject().SetActive(false);
  // Without an animator the object has just been deactivated, so Split and Pop receive an inactive
  // object.
  if (!IsStar()) {
    if (HitPieces* pieces = HitPieces::Instance())
      pieces->Split(gameObject(), bladeDirection_, KindSound(targetType));
    SoundManager::PlayEffect(7);
    LevelManager::RemoveTarget(this);
  } else {
    // For STAR_2 the index is 8 - 7 = 1; the IsStar test keeps it within 0 to 2.
    LevelManager::StarArray[static_cast<size_t>(StarIndex(targetType))] = true;
    if (HitPieces* pieces = HitPieces::Instance()) pieces->Pop(gameObject());
    SoundManager::PlayEffect(18);
    const platform::Vector3 p = transform().position();
    OnGetStar.Invoke({p.x, p.y}, targetType);
  }
}

void ZorTargetItem::ParentDestroy() {
  DisableOwnCollider();
  SpawnEffect(particle, gameObject());
  if (platform::Animator* a = animator.get()) a->SetTrigger(trigger);
}

// The event is static, so its listeners would otherwise outlast the components that added them.
void ZorTargetItem::Reset() { OnGetStar.Clear(); }

namespace {
void ResetTargetItem() { ZorTargetItem::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetTargetItem);
