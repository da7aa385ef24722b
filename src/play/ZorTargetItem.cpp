#include "play/ZorTargetItem.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Animator.h"
#include "play/LevelManager.h"
#include "play/ZorHooks.h"
#include "play/ZorProtect.h"
#include "play/ZorTags.h"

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
  if (!IsStar()) LevelManager::RemoveTarget(this);
}

void ZorTargetItem::OnDestroy() {
  if (!IsStar()) LevelManager::RemoveTarget(this);
}

void ZorTargetItem::TriggerEnter(const platform::Collider2D& other) {
  if (isHit || !HasTag(other, {ZorTags::Weapon, ZorTags::Weapon_s}) || LevelManager::isGameOver)
    return;
  OnHit();
}

void ZorTargetItem::DisableOwnCollider() {
  if (auto* collider = gameObject().GetComponent<platform::Collider2D>())
    collider->setEnabled(false);
}

void ZorTargetItem::OnHit() {
  isHit = true;
  DisableOwnCollider();
  for (auto& protect : disableProtect)
    if (ZorProtect* p = protect.get()) p->isIgnore = true;
  SpawnEffect(particle, gameObject());
  if (platform::Animator* a = animator.get())
    a->SetTrigger(trigger);
  else
    gameObject().SetActive(false);
  if (!IsStar()) {
    ZorHooks::PlaySound(7);
    LevelManager::RemoveTarget(this);
  } else {
    LevelManager::StarArray[static_cast<size_t>(StarIndex(targetType))] = true;
    ZorHooks::PlaySound(18);
    const platform::Vector3 p = transform().position();
    OnGetStar.Invoke({p.x, p.y}, targetType);
  }
}

void ZorTargetItem::ParentDestroy() {
  DisableOwnCollider();
  SpawnEffect(particle, gameObject());
  if (platform::Animator* a = animator.get()) a->SetTrigger(trigger);
}

void ZorTargetItem::Reset() { OnGetStar.Clear(); }

namespace {
void ResetTargetItem() { ZorTargetItem::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetTargetItem);
