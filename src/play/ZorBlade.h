#pragma once

#include <array>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "play/ZorObject.h"

namespace platform {
class PolygonCollider2D;
class Rigidbody2D;
}  // namespace platform

// What the player's weapon and the enemies' weapons share: while the body is held (kinematic,
// moved by an animation) the band its blade swept since the previous physics step is added to
// its collider as path 1, whenever the tip moved more than 0.5 world units in that step; throw
// markers with its Id release it with an impulse and a spin.
class ZorBlade : public ZorObject {
 public:
  // The root's body (the object's own one when not set).
  platform::Ref<platform::Rigidbody2D> rigid;
  // Which throw markers address this weapon.
  int Id = 0;

  // The first polygon collider among the weapon's objects (found at start).
  platform::Ref<platform::PolygonCollider2D> polygonCollider;
  // Largest and smallest y of the collider's path 0: the blade's two ends.
  float maxY = 0;
  float minY = 0;
  // World positions of the two ends after the previous and after this physics step.
  platform::Vector3 lastMax, lastMin, currMax, currMin;
  // The swept band, one array reused every step.
  std::array<platform::Vector2, 5> addPos{};
  // Local x-scale of the collider's object.
  float weaponScaleX = 1;

  // Distance (world units) the tip must move in one step to get a band; moving exactly this
  // far gets none.
  static constexpr float kSweepDistance = 0.5f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The sweep test, run after every physics step while the body is held.
  void LateFixedUpdate();
  // Throws the weapon when the marker addresses it (same Id) and it is still held.
  void OnReceive(int markerId, float angle, float power, float spin);
  // After the next physics step, a force-mode torque of `spin`, once.
  void AddTorqueLater(float spin);

  // Held: the body exists and is kinematic.
  bool IsHeld() const;

  template <class V>
  void Reflect(V& v) {
    ZorObject::Reflect(v);
    v.Field("rigid", rigid);
    v.Field("Id", Id);
  }

 protected:
  explicit ZorBlade(int defaultId) : Id(defaultId) {}

  // The body (nullptr without one).
  platform::Rigidbody2D* Body() const;
  // An instantaneous push of the body.
  void Push(platform::Vector2 impulse);

 private:
  platform::Coroutine SweepLoop();
  platform::Coroutine TorqueLater(float spin);
  void Ends(platform::Vector3& max, platform::Vector3& min) const;
  platform::ListenerId throwListener_ = 0;
};
