#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class b2Body;

namespace platform {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A 2D rigid body. Dynamic bodies are moved by the simulation and write their pose back to
// their object after each step; kinematic and static bodies follow their object's transform
// (pushed to the body before each step). The colliders on the object and on descendants
// without a body of their own make up its shape. The body exists while the component is
// enabled and its object active.
class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void setBodyType(RigidbodyType2D type);
  // Kinematic (true) or dynamic (false).
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void setIsKinematic(bool kinematic);
  // A kinematic body that also reports contacts with static and kinematic bodies; default off.
  bool useFullKinematicContacts() const { return useFullKinematicContacts_; }
  void setUseFullKinematicContacts(bool value) { useFullKinematicContacts_ = value; }
  // Kilograms, default 1 (the shapes only spread it; their area does not change it).
  float mass() const { return mass_; }
  void setMass(float mass);
  // Moment of inertia about the centre of mass (kg·m²), from the shapes and the mass.
  float inertia() const;
  // Multiplies the world's gravity for this body; default 1.
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // Linear and angular damping per second; defaults 0 and 0.05.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  // World units per second.
  Vector2 velocity() const;
  void setVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // Pose of the body in the simulation (world units, degrees).
  Vector2 position() const;
  float rotation() const;

  // Force mode: applied over the next step (newtons); impulse mode: changes the velocity at
  // once (newton-seconds). Ignored unless the body is dynamic.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Force mode: a torque applied over the next step (newton-metres); impulse mode: an angular
  // impulse at once. Ignored unless the body is dynamic.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  void WakeUp();
  // The colliders whose shapes this body carries now.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("bodyType", bodyType_);
    v.Field("useFullKinematicContacts", useFullKinematicContacts_);
    v.Field("mass", mass_);
    v.Field("gravityScale", gravityScale_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
  }

 private:
  friend class PhysicsWorld2D;
  friend class Collider2D;
  void ApplyMass();
  void ApplySettings();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool useFullKinematicContacts_ = false;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vector2 velocity_;
  float angularVelocity_ = 0.0f;

  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  // The object's world pose last pushed to or read from the body.
  Vector2 syncedPosition_;
  float syncedRotation_ = 0.0f;
};

}  // namespace platform
