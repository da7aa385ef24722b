/*
 * Carries a villain from arming to its fall. Awake copies the weapon found in each hand into an
 * inactive template, and marker events, heard only while the component is enabled, instantiate a
 * new held weapon from the template whose Id matches. A weapon contact sets isHit, cuts the
 * enemy's timeline tracks, drops what the hands hold and, if there is a figure, starts the Sink
 * coroutine. The session's target list gains the enemy on enable and loses it on a strike, on
 * disable or on destruction.
 */
#include "play/ZorTargetEnemy.h"

#include <algorithm>
#include <memory>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneApi.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/timeline/PlayableDirector.h"
#include "play/LevelManager.h"
#include "play/WeaponMakeMarkerReceiver.h"
#include "play/ZorEnemy.h"
#include "play/ZorTags.h"
#include "services/SoundManager.h"

using platform::GameObject;
using platform::Ref;

PLATFORM_REGISTER_COMPONENT(ZorTargetEnemy);

namespace {

// The weapon a hand slot holds at creation: the first ZorEnemy among its children.
ZorEnemy* HeldWeapon(GameObject* slot) {
  if (!slot) return nullptr;
  for (auto& child : slot->children())
    if (auto* weapon = child->GetComponent<ZorEnemy>()) return weapon;
  return nullptr;
}

// An inactive copy of `original` under the same slot: the template a hand is re-armed from.
ZorEnemy* MakeTemplate(ZorEnemy& original) {
  GameObject& object = original.gameObject();
  platform::Scene* scene = object.scene();
  if (!scene) return nullptr;
  std::unique_ptr<GameObject> copy = platform::Scene::Clone(object);
  // Switched off while still detached, so the template enters the scene inactive and not as a
  // second live weapon in the hand.
  copy->SetActive(false);
  GameObject* attached = scene->Attach(std::move(copy), object.parent());
  return attached ? attached->GetComponent<ZorEnemy>() : nullptr;
}

}  // namespace

void ZorTargetEnemy::Awake() {
  // The lookup runs before MakeTemplate adds its copy under the same slot, so it cannot take the
  // template for the held weapon.
  if (ZorEnemy* held = HeldWeapon(leftWeaponRoot.get())) {
    currentLeftWeapon = Ref<ZorEnemy>(held);
    leftWeapon = Ref<ZorEnemy>(MakeTemplate(*held));
    if (leftWeapon) leftWeaponGo = Ref<GameObject>(&leftWeapon->gameObject());
  }
  if (ZorEnemy* held = HeldWeapon(rightWeaponRoot.get())) {
    currentRightWeapon = Ref<ZorEnemy>(held);
    rightWeapon = Ref<ZorEnemy>(MakeTemplate(*held));
    if (rightWeapon) rightWeaponGo = Ref<GameObject>(&rightWeapon->gameObject());
  }
}

void ZorTargetEnemy::OnEnable() {
  LevelManager::AddTarget(this);
  // The lambda captures this, so the listener must not outlive the component; the id is kept for
  // OnDisable to remove it.
  makeListener_ = WeaponMakeMarkerReceiver::onReceive.Add(
      [this](const WeaponMakeMarker& marker) { MakeWeapon(marker.Id); });
}

void ZorTargetEnemy::OnDisable() {
  WeaponMakeMarkerReceiver::onReceive.Remove(makeListener_);
  makeListener_ = 0;
  LevelManager::RemoveTarget(this);
}

void ZorTargetEnemy::OnDestroy() { LevelManager::RemoveTarget(this); }

void ZorTargetEnemy::MakeWeapon(int markerId) {
  auto arm = [](Ref<GameObject>& templateGo, Ref<GameObject>& slot, Ref<ZorEnemy>& current) {
    GameObject* copy = platform::Instantiate(*templateGo, slot.get());
    if (!copy) return;
    // The template is inactive, so the copy is switched on explicitly.
    copy->SetActive(true);
    // A strike drops whatever this reference holds, so a re-armed hand lets go of its new weapon.
    current = Ref<ZorEnemy>(copy->GetComponent<ZorEnemy>());
  };
  if (leftWeapon && leftWeaponGo && leftWeapon->Id == markerId)
    arm(leftWeaponGo, leftWeaponRoot, currentLeftWeapon);
  else if (rightWeapon && rightWeaponGo && rightWeapon->Id == markerId)
    arm(rightWeaponGo, rightWeaponRoot, currentRightWeapon);
}

void ZorTargetEnemy::TriggerEnter(const platform::Collider2D& other) {
  if (isHit || !HasTag(other, {ZorTags::Weapon, ZorTags::Weapon_s}) || LevelManager::isGameOver)
    return;
  SoundManager::PlayEffect(7);
  SoundManager::PlayEffect(12);
  // From here on a further contact returns at the guard above, so one enemy is struck and counted
  // once.
  isHit = true;
  for (auto& collider : disableCollider)
    if (platform::Collider2D* c = collider.get()) c->setEnabled(false);
  platform::SkeletonAnimation* figure = animator.get();
  platform::Skeleton* skeleton = figure ? figure->skeleton() : nullptr;
  // Read before the tracks are unbound and written back after the weapons drop, so those steps
  // cannot turn the enemy round: a skeleton at -1 is set to -1 again. Without a skeleton the value
  // goes unused.
  const float facing = skeleton ? skeleton->scaleX() : 1.0f;
  platform::PlayableDirector* run = runDirector.get();
  if (run)
    for (const platform::TrackAsset* track : disableTrackAsset) run->ClearGenericBinding(track);
  if (ZorEnemy* weapon = currentLeftWeapon.get()) weapon->DropWeapon();
  if (ZorEnemy* weapon = currentRightWeapon.get()) weapon->DropWeapon();
  if (skeleton) skeleton->setScaleX(facing);
  // Rebuilt at the time it has, so the unbound tracks stop moving the enemy.
  if (run) run->RebuildGraph();
  SpawnEffect(particle, gameObject());
  if (figure) {
    // The fall plays once on track 0, and the queued idle then loops on the same track.
    figure->SetAnimation(0, "basic/down_01", false);
    figure->AddAnimation(0, "basic/down_idle_01", true, 0);
    MoveToFloor(transform());
  } else {
    gameObject().SetActive(false);
  }
  LevelManager::RemoveTarget(this);
}

void ZorTargetEnemy::MoveToFloor(platform::Transform& t) { StartCoroutine(Sink(t)); }

platform::Coroutine ZorTargetEnemy::Sink(platform::Transform& t) {
  const platform::Vector3 start = t.localPosition();
  const platform::Vector3 target(start.x, kFloorY, start.z);
  float delta = 0;
  // In the physics steps, so the enemy lies where it lies whatever the frame times are.
  for (;;) {
    co_await platform::Wait::FixedStep();
    // Held at 1 once reached, so a long frame cannot push the fraction back below 1 and leave
    // the enemy hanging above the floor.
    delta = std::min(delta + platform::Time::deltaTime(), 1.0f);
    // An ease-out fraction: at delta 0.5, k is 1 - 0.25 = 0.75. It is applied to the distance
    // still left from the current position, not from the start, so the steps compound, and at
    // delta 1 the whole remainder is covered.
    const float k = std::clamp(1 - (1 - delta) * (1 - delta), 0.0f, 1.0f);
    const platform::Vector3 p = platform::Vector3::Lerp(t.localPosition(), target, k);
    // An enemy that starts at or below the floor passes this test on the first step and is set
    // onto the floor at once.
    if (p.y <= kFloorY) {
      t.setLocalPosition(target);
      co_return;
    }
    t.setLocalPosition(p);
  }
}
