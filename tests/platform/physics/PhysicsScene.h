/*
 * Builds test objects, records the contact messages they get and steps the physics world by hand.
 * MakeBox gives each object a Recorder, which Rec fetches again once Steps or the harness has
 * advanced the world. World and Steps use the current world without checking it, so a test needs
 * its Harness first.
 */
#pragma once

// Small builders shared by the physics tests.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

// Counts the contact messages its object receives.
class Recorder final : public platform::Component {
 public:
  int collisions = 0;
  int triggers = 0;
  std::vector<platform::Collision2D> hits;
  // Names rather than pointers, so the list can still be read after the other object is destroyed.
  std::vector<std::string> triggeredBy;
  void OnCollisionEnter2D(const platform::Collision2D& c) override {
    ++collisions;
    hits.push_back(c);
  }
  void OnTriggerEnter2D(const platform::Collider2D& other) override {
    ++triggers;
    triggeredBy.push_back(other.gameObject().name());
  }
};

// Static means no Rigidbody2D at all; KinematicFull is a kinematic body with full kinematic
// contacts switched on.
enum class Kind { Static, Dynamic, Kinematic, KinematicFull };

// An object at `pos` with a box collider (and a body unless `kind` is Static).
inline platform::GameObject* MakeBox(platform::Scene& scene, const std::string& name,
                                     platform::Vector2 pos, Kind kind, bool trigger = false,
                                     platform::Vector2 size = {1, 1}, int layer = 0) {
  using namespace platform;
  GameObject* g = scene.CreateGameObject(name);
  g->setLayer(layer);
  g->transform().setPosition({pos.x, pos.y, 0});
  if (kind != Kind::Static) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->setBodyType(kind == Kind::Dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
    rb->setUseFullKinematicContacts(kind == Kind::KinematicFull);
  }
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setSize(size);
  box->setIsTrigger(trigger);
  g->AddComponent<Recorder>();
  return g;
}

// The object must have a Recorder, as the result is dereferenced unchecked.
inline Recorder& Rec(platform::GameObject* g) { return *g->GetComponent<Recorder>(); }

inline platform::PhysicsWorld2D& World() { return *platform::PhysicsWorld2D::Current(); }

// Each step is 0.02 seconds, so Steps(5) advances the world by 0.1.
inline void Steps(int n) {
  for (int i = 0; i < n; ++i) World().Step(0.02f);
}

}  // namespace physics_test
