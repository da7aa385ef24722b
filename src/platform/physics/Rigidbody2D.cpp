/*
 * Keeps the settings of a rigid body and passes them on to a Box2D body while one exists. Enabling
 * hands the component to the current PhysicsWorld2D; disabling or destroying it takes it out
 * again. Setters store their value before touching the body, so they also work without one, and
 * ApplySettings pushes the stored values onto a body. Angles are in degrees here and in radians
 * inside Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"

PLATFORM_ENUM_NAMES(platform::RigidbodyType2D, "Dynamic", "Kinematic", "Static");
PLATFORM_ENUM_NAMES(platform::ForceMode2D, "Force", "Impulse");

namespace platform {

PLATFORM_REGISTER_COMPONENT(Rigidbody2D);

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  // Box2D keeps a kinematic body's velocity when it turns dynamic; the body starts from what
  // the game set, not from how the transform was last moved.
  body_->SetAwake(true);
  // SetType makes Box2D recompute the mass from the fixtures, which carry no density, so the
  // stored mass has to be put back.
  ApplyMass();
}

void Rigidbody2D::setIsKinematic(bool kinematic) {
  // False gives Dynamic even when the body was Static before.
  setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::setMass(float mass) {
  // NaN would pass the comparison with zero, hence the separate finite test; a rejected value
  // leaves the old mass in place.
  if (!Finite(mass) || mass <= 0) return;
  mass_ = mass;
  ApplyMass();
}

// Spreads mass_ evenly over the total area of the fixtures: sums area, first moments and second
// moment, then scales by mass_ / area. Overlapping shapes count twice where they overlap.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Worked out in double from the shapes: the fixtures carry no density, so Box2D never sums
  // inertia in float (where a small shape far from the origin can cancel to zero and abort).
  double area = 0, cx = 0, cy = 0, second = 0;  // second moment about the body origin
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetType() == b2Shape::e_circle) {
      const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
      const double r = c->m_radius, a = std::numbers::pi * r * r;
      const double px = c->m_p.x, py = c->m_p.y;
      area += a;
      cx += a * px;
      cy += a * py;
      // Own moment plus the parallel-axis term: radius 1 at (2, 0) gives pi * (0.5 + 4).
      second += a * (0.5 * r * r + px * px + py * py);
    } else if (f->GetType() == b2Shape::e_polygon) {
      const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
      const double ox = p->m_vertices[0].x, oy = p->m_vertices[0].y;
      double pa = 0, px = 0, py = 0, pi = 0;  // relative to the first vertex
      // A fan of triangles from vertex 0. For a unit square with that vertex at its lower left
      // corner, the two triangles sum to pa = 1, px = py = 0.5 and pi = 2/3, so the moment about
      // the centroid is 2/3 - 0.5 = 1/6.
      for (int i = 1; i + 1 < p->m_count; ++i) {
        const double x1 = p->m_vertices[i].x - ox, y1 = p->m_vertices[i].y - oy;
        const double x2 = p->m_vertices[i + 1].x - ox, y2 = p->m_vertices[i + 1].y - oy;
        const double d = x1 * y2 - y1 * x2, a = 0.5 * d;
        pa += a;
        px += a * (x1 + x2) / 3.0;
        py += a * (y1 + y2) / 3.0;
        pi += d / 12.0 * (x1 * x1 + x2 * x1 + x2 * x2 + y1 * y1 + y2 * y1 + y2 * y2);
      }
      // Also keeps the divisions below away from zero.
      if (pa <= 0) continue;
      const double lx = px / pa, ly = py / pa;  // centroid relative to the first vertex
      const double centroidal = pi - pa * (lx * lx + ly * ly);
      const double gx = ox + lx, gy = oy + ly;
      area += pa;
      cx += pa * gx;
      cy += pa * gy;
      second += centroidal + pa * (gx * gx + gy * gy);
    }
  }
  b2MassData data;
  data.mass = mass_;
  data.center.SetZero();
  data.I = 0;
  // Without any area the mass stays, centred on the body origin, and I = 0 means that torques do
  // not turn the body.
  if (area > 0) {
    const double gx = cx / area, gy = cy / area;
    const double centroidal = (second - area * (gx * gx + gy * gy)) * (mass_ / area);
    const double shift = mass_ * (gx * gx + gy * gy);
    data.center.Set(static_cast<float>(gx), static_cast<float>(gy));
    // Box2D subtracts the shift again in float: keep clear of cancelling to zero.
    if (centroidal > 1e-5 * shift && centroidal > 0)
      data.I = static_cast<float>(centroidal + shift);
  }
  body_->SetMassData(&data);
}

float Rigidbody2D::inertia() const {
  if (world_) world_->SyncTransforms();
  if (!body_ || body_->GetType() != b2_dynamicBody) return 0;
  const b2Vec2 c = body_->GetLocalCenter();
  // GetInertia is about the body origin, so the shift comes off to give the value about the centre
  // of mass: 18.33 - 2 * 9 = 0.33 for the square in ApplyMass. The clamp hides a negative rounding
  // remainder.
  return std::max(body_->GetInertia() - body_->GetMass() * b2Dot(c, c), 0.0f);
}

void Rigidbody2D::setGravityScale(float scale) {
  if (!Finite(scale)) return;
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
  // Box2D divides the velocity by 1 + step * damping, so a negative drag would speed the body up.
  if (!Finite(drag) || drag < 0) return;
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  if (!Finite(drag) || drag < 0) return;
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

// Needs a body: unlike the setters, it does not test body_. The velocities come from the stored
// fields, which velocity() and angularVelocity() do not update when they read the body.
void Rigidbody2D::ApplySettings() {
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  if (bodyType_ != RigidbodyType2D::Static) {
    body_->SetLinearVelocity({velocity_.x, velocity_.y});
    body_->SetAngularVelocity(angularVelocity_ * kDegToRad);
  }
  ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
  if (!Finite(v.x) || !Finite(v.y)) return;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!Finite(degreesPerSecond)) return;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vector2 Rigidbody2D::position() const {
  if (!body_) {
    const Vector3 p = transform().position();
    return {p.x, p.y};
  }
  // This is the body origin, not the centre of mass that ApplyMass works out.
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  // Box2D does not wrap its angle, so two full turns read as 720.
  return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Without a dynamic body the call is dropped, not kept for later.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (!Finite(force.x) || !Finite(force.y)) return;
  // An impulse changes the velocity at once, a force during the step: with mass 2, an impulse of
  // 10 adds 5, while a force of 10 over a 0.02 s step adds 0.1 before damping.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody || !Finite(torque)) return;
  if (mode == ForceMode2D::Impulse) {
    // Acts at once through the inertia, which must include every shape added so far.
    if (world_) world_->SyncTransforms();
    body_->ApplyAngularImpulse(torque, true);
  } else {
    // Only added to a running sum here; Box2D applies the inertia when it steps, so this branch
    // does not sync first.
    body_->ApplyTorque(torque, true);
  }
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace platform
