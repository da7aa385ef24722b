/*
 * Forwards queries and settings to the current engine's world, looked up anew on each call;
 * ClosestPoint asks the collider alone. Without a world, queries come back empty, setters do
 * nothing and getters give defaults. The two query flags live here, not in the world, and are
 * handed to it with each query.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/StaticReset.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace platform {

bool Physics2D::queriesHitTriggers = true;
bool Physics2D::queriesStartInColliders = true;

// Must restore the same values as the initialisers above, since the flags outlive any one world.
void Physics2D::Reset() {
  queriesHitTriggers = true;
  queriesStartInColliders = true;
}

namespace {
void ResetPhysics2D() { Physics2D::Reset(); }
PLATFORM_STATIC_RESET(ResetPhysics2D);
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                uint32_t layerMask) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (!world) return {};
  return world->Raycast(origin, direction, distance, layerMask, queriesHitTriggers,
                        queriesStartInColliders);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  return world ? world->OverlapPoint(point, layerMask, queriesHitTriggers) : nullptr;
}

Vector2 Physics2D::ClosestPoint(Vector2 position, const Collider2D& collider) {
  return collider.ClosestPoint(position);
}

Vector2 Physics2D::gravity() {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  // The same gravity a new PhysicsWorld2D starts with before its settings load.
  return world ? world->gravity() : Vector2{0.0f, -9.81f};
}

void Physics2D::setGravity(Vector2 gravity) {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->setGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current())
    world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  // Without a world no pair counts as ignored, which agrees with the AllLayers answer of
  // GetLayerCollisionMask.
  return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  return world ? world->GetLayerCollisionMask(layer) : AllLayers;
}

}  // namespace platform
