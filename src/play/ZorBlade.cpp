/*
 * Sweeps a held blade's collider between physics steps and throws the blade on a matching marker.
 * Start measures the blade's two ends and launches SweepLoop, which calls LateFixedUpdate once per
 * step for as long as the body stays kinematic. OnReceive ends that state by making the body
 * dynamic, so the loop stops at its next step, and the spin follows one physics step after the
 * impulse.
 */
#include "play/ZorBlade.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/WeaponThrowMarkerReceiver.h"
#include "services/SoundManager.h"

using platform::Rigidbody2D;
using platform::Vector2;
using platform::Vector3;

namespace {
float Distance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

Rigidbody2D* ZorBlade::Body() const {
  if (Rigidbody2D* body = rigid.get()) return body;
  return gameObject().GetComponent<Rigidbody2D>();
}

bool ZorBlade::IsHeld() const {
  const Rigidbody2D* body = Body();
  return body && body->isKinematic();
}

void ZorBlade::Push(Vector2 impulse) {
  if (Rigidbody2D* body = Body()) body->AddForce(impulse, platform::ForceMode2D::Impulse);
}

void ZorBlade::OnEnable() {
  // The listener captures this, so OnDisable has to remove it before the object can go away.
  throwListener_ = WeaponThrowMarkerReceiver::onReceive.Add(
      [this](const WeaponThrowMarker& m) { OnReceive(m.Id, m.Angle, m.Power, m.Spin); });
}

void ZorBlade::OnDisable() {
  WeaponThrowMarkerReceiver::onReceive.Remove(throwListener_);
  throwListener_ = 0;
}

void ZorBlade::Start() {
  auto* collider = gameObject().GetComponentInChildren<platform::PolygonCollider2D>(true);
  polygonCollider = platform::Ref<platform::PolygonCollider2D>(collider);
  if (!collider) return;
  weaponScaleX = collider->transform().localScale().x;
  // The limits start reversed so that the first point replaces both; a path without points leaves
  // maxY below minY, which the check after the loop catches.
  maxY = -std::numeric_limits<float>::max();
  minY = std::numeric_limits<float>::max();
  for (const Vector2& p : collider->GetPath(0)) {
    maxY = std::max(maxY, p.y);
    minY = std::min(minY, p.y);
  }
  // Without an outline the blade has no ends to sweep between.
  if (maxY < minY) maxY = minY = 0;
  // Last and current ends start equal, so the first step measures movement from here and not from
  // the world origin.
  Ends(currMax, currMin);
  lastMax = currMax;
  lastMin = currMin;
  StartCoroutine(SweepLoop());
}

platform::Coroutine ZorBlade::SweepLoop() {
  for (;;) {
    co_await platform::Wait::FixedStep();
    if (!IsHeld()) {
      // The last band goes with the hold, leaving path 0. Only Start launches this loop, so a body
      // made kinematic again later gets no bands from it.
      if (auto* collider = polygonCollider.get()) collider->setPathCount(1);
      co_return;
    }
    LateFixedUpdate();
  }
}

void ZorBlade::Ends(Vector3& max, Vector3& min) const {
  const platform::Transform& t = transform();
  const Vector3 lp = t.localPosition();
  const float s = weaponScaleX;
  max = t.TransformPoint((Vector3(0, maxY, 0) + lp) * s);
  min = t.TransformPoint((Vector3(0, minY, 0) + lp) * s);
}

void ZorBlade::LateFixedUpdate() {
  platform::PolygonCollider2D* collider = polygonCollider.get();
  if (!collider) return;
  // Drop the previous step's band; the blade outline (path 0) stays.
  if (collider->shapeCount() > 1) collider->setPathCount(1);
  Ends(currMax, currMin);
  // Only the maxY end is measured; a swing that pivots around that end adds no band, however far
  // the other end travels.
  if (Distance(currMax, lastMax) > kSweepDistance) {
    const platform::Transform& t = transform();
    // The band is a closed quad, its first corner repeated. With the ends moving from (0,2) and
    // (0,0) to (1,2) and (1,0), the tip moved 1 and the corners are (1,2), (0,2), (0,0), (1,0),
    // (1,2).
    const Vector3 corners[5] = {currMax, lastMax, lastMin, currMin, currMax};
    for (size_t i = 0; i < addPos.size(); ++i) {
      const Vector3 local = t.InverseTransformPoint(corners[i]);
      addPos[i] = Vector2(local.x, local.y);
    }
    collider->setPathCount(2);
    collider->SetPath(1, {addPos.begin(), addPos.end()});
  }
  lastMax = currMax;
  lastMin = currMin;
}

void ZorBlade::OnReceive(int markerId, float angle, float power, float spin) {
  if (markerId != Id || !IsHeld()) return;
  // IsHeld has just shown that a body exists, so the pointer needs no null test.
  Rigidbody2D* body = Body();
  SoundManager::PlayEffect(13);
  body->setIsKinematic(false);
  ReleaseToLevel(gameObject());
  // Angle 90 with power 7.5 gives an impulse of about (0, 7.5).
  body->AddForce(rotateVector2({1, 0}, angle) * power, platform::ForceMode2D::Impulse);
  AddTorqueLater(spin);
}

void ZorBlade::AddTorqueLater(float spin) { StartCoroutine(TorqueLater(spin)); }

platform::Coroutine ZorBlade::TorqueLater(float spin) {
  co_await platform::Wait::FixedStep();
  // The body is looked up again because it may have gone during the wait.
  if (Rigidbody2D* body = Body()) body->AddTorque(spin, platform::ForceMode2D::Force);
}
