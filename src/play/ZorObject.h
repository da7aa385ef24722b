#pragma once

#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace platform {
class GameObject;
}

// Base of the level objects that react to contact. The physics engine's collision and trigger
// starts are forwarded to CollsionEnter and TriggerEnter, except in a preview run, in which no
// level object reacts to anything.
class ZorObject : public platform::Component {
 public:
  // A solid contact began.
  virtual void CollsionEnter(const platform::Collision2D& /*collision*/) {}
  // A trigger contact began.
  virtual void TriggerEnter(const platform::Collider2D& /*other*/) {}
  // The protected object this object belongs to was destroyed.
  virtual void ParentDestroy() {}

  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
  void OnTriggerEnter2D(const platform::Collider2D& other) override;

  // The unit vector of `vec`'s direction turned by `angle` degrees counter-clockwise.
  static platform::Vector2 rotateVector2(platform::Vector2 vec, float angle);

  // One instance of the effect `particle` (nothing when empty) as a child of `object`'s
  // parent, at `object`'s world position.
  static void SpawnEffect(const platform::AssetReference& particle, platform::GameObject& object);

 protected:
  ZorObject() = default;

  // Whether the other collider's object carries one of the tags.
  static bool HasTag(const platform::Collider2D& other, std::initializer_list<const char*> tags);
  // Moves `object` under the run's level content (the scene root without one), keeping its
  // world pose.
  static void ReleaseToLevel(platform::GameObject& object);
  // Tags and layers `object` "EnemyIgnore", so it matches none of the contact rules.
  static void MakeIgnored(platform::GameObject& object);
};
