#pragma once

#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "play/ZorObject.h"
#include "play/ZorTargetItemType.h"

namespace platform {
class Collider2D;
class GameObject;
class PlayableDirector;
class SkeletonAnimation;
class TrackAsset;
class Transform;
}  // namespace platform
class ZorEnemy;

// A villain the weapon must strike: registered with the level session while active; struck,
// it is cut loose from the run's timeline, drops the weapons in its hands, falls and sinks to
// the floor. Weapon-make markers re-arm its hands from templates of the weapons it started with.
class ZorTargetEnemy : public ZorObject {
 public:
  // The floor the struck enemy sinks to (local y).
  static constexpr float kFloorY = -1.11f;

  ZorTargetItemType targetType = ZorTargetItemType::None;
  // Effect spawned when it is struck (none when empty).
  platform::AssetReference particle;
  // The enemy's figure (none: the struck enemy simply disappears).
  platform::Ref<platform::SkeletonAnimation> animator;
  // Colliders turned off when it is struck.
  std::vector<platform::Ref<platform::Collider2D>> disableCollider;
  // The two hand slots.
  platform::Ref<platform::GameObject> leftWeaponRoot;
  platform::Ref<platform::GameObject> rightWeaponRoot;

  // Run-time:
  bool isHit = false;
  // The run's tracks that animate this enemy and the run's timeline that plays them (both
  // handed over when the run binds the tracks); a struck enemy unbinds the tracks.
  std::vector<const platform::TrackAsset*> disableTrackAsset;
  platform::Ref<platform::PlayableDirector> runDirector;
  // The inactive template of each hand's weapon, as component and as object.
  platform::Ref<ZorEnemy> leftWeapon;
  platform::Ref<ZorEnemy> rightWeapon;
  platform::Ref<platform::GameObject> leftWeaponGo;
  platform::Ref<platform::GameObject> rightWeaponGo;
  // The weapon each hand holds now.
  platform::Ref<ZorEnemy> currentLeftWeapon;
  platform::Ref<ZorEnemy> currentRightWeapon;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void TriggerEnter(const platform::Collider2D& other) override;

  // Gives the first hand whose template has the marker's Id (left first) a fresh weapon.
  void MakeWeapon(int markerId);
  // Sinks `t` to the floor over about a second of game time, from the next frame on.
  void MoveToFloor(platform::Transform& t);

  template <class V>
  void Reflect(V& v) {
    ZorObject::Reflect(v);
    v.Field("targetType", targetType);
    v.Field("particle", particle);
    v.Field("animator", animator);
    v.Field("disableCollider", disableCollider);
    v.Field("leftWeaponRoot", leftWeaponRoot);
    v.Field("rightWeaponRoot", rightWeaponRoot);
  }

 private:
  platform::Coroutine Sink(platform::Transform& t);
  platform::ListenerId makeListener_ = 0;
};
