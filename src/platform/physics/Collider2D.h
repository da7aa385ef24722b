#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Matrix2D.h"
#include "platform/core/Vector2.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace platform {

class PhysicsWorld2D;
class Rigidbody2D;

// Base of the 2D colliders. A collider's shapes belong to the nearest enabled Rigidbody2D on
// its object or above it; without one the collider is static (it follows its object's
// transform). Shapes exist while the collider is enabled and its object active. A collider
// is made of parts (one for a box or a circle, one per path for a polygon); each part gives
// zero or more physics shapes, rebuilt separately.
class Collider2D : public Component {
 public:
  Collider2D() = default;
  ~Collider2D() override;

  // A trigger reports overlaps (OnTriggerEnter2D) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  // Added to the collider's geometry, in its object's local space.
  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 offset);
  // Coulomb friction (default 0.4) and restitution (default 0) of the shapes.
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  // The number of physics shapes the collider consists of now (0 while disabled).
  int shapeCount() const;
  // The body carrying the shapes; nullptr for a static collider or a disabled one.
  Rigidbody2D* attachedRigidbody() const;
  // The point of the collider nearest to `position` (world); `position` itself when it lies
  // inside or the collider has no shapes.
  Vector2 ClosestPoint(Vector2 position) const;
  // Whether the world point lies inside one of the shapes.
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("isTrigger", isTrigger_);
    v.Field("offset", offset_);
    v.Field("friction", friction_);
    v.Field("bounciness", bounciness_);
  }

 protected:
  // A shape of a part, in the collider object's local space (offset included).
  struct LocalShape {
    bool circle = false;
    std::vector<Vector2> points;  // convex polygon
    Vector2 center;               // circle
    float radius = 0.0f;
  };
  // The shapes a part gives. Kept from part to part: Add hands out a cleared shape whose point
  // buffer an earlier part may already have grown, so building a part allocates nothing.
  class ShapeList {
   public:
    LocalShape& Add() {
      if (count_ == shapes_.size()) shapes_.emplace_back();
      LocalShape& s = shapes_[count_++];
      s.circle = false;
      s.points.clear();
      s.center = {};
      s.radius = 0.0f;
      return s;
    }
    void Clear() { count_ = 0; }
    size_t size() const { return count_; }
    const LocalShape* begin() const { return shapes_.data(); }
    const LocalShape* end() const { return shapes_.data() + count_; }

   private:
    std::vector<LocalShape> shapes_;
    size_t count_ = 0;
  };
  virtual int PartCount() const = 0;
  virtual void PartShapes(int part, ShapeList& out) = 0;
  // Call when a part's geometry changed: rebuilds that part only.
  void RebuildPart(int part);
  // Call when every part changed (or their number).
  void RebuildAll();
  // Drops parts from `count` on (their shapes go away).
  void TruncateParts(int count);

 private:
  friend class PhysicsWorld2D;
  friend class Rigidbody2D;
  // Brings attachment, shapes and layer up to date with the scene.
  void Refresh();
  Rigidbody2D* FindBody() const;
  bool ChainChanged() const;
  void RememberChain();
  Matrix2D BodyFrame() const;
  // Attaches to `body` (FindBody's answer; nullptr: an own static body).
  void Attach(Rigidbody2D* body);
  void Detach();
  void DestroyShapes();
  // Forgets the shapes without touching Box2D (their body is being destroyed).
  void ForgetShapes();
  void BuildPart(int part);
  void ApplyToFixtures();

  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;

  PhysicsWorld2D* world_ = nullptr;
  bool attached_ = false;
  Rigidbody2D* rigidbody_ = nullptr;  // the body carrying the shapes, or null
  b2Body* body_ = nullptr;            // that body's, or the collider's own static body
  bool ownBody_ = false;
  std::vector<std::vector<b2Fixture*>> parts_;
  std::vector<bool> warned_;
  // Collider object's local → body frame, as the shapes were built.
  Matrix2D builtRelative_;
  int layer_ = 0;
  // The parent chain and body-set version the attachment was worked out for.
  std::vector<const void*> chain_;
  uint64_t chainVersion_ = 0;
  // The pose versions of that chain when the collider was last refreshed; while they hold, no
  // pose moved and a refresh has nothing to do.
  std::vector<uint32_t> chainPoses_;
  bool SamePoses() const;
  void RememberPoses();
  // Own static body: the object pose last pushed.
  Vector2 syncedPosition_;
  float syncedRotation_ = 0.0f;
};

}  // namespace platform
