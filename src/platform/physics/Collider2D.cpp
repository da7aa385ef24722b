/*
 * Mirrors colliders into Box2D by hanging their fixtures on the nearest rigidbody or on a static
 * body of their own. Refresh reattaches when the parent chain or the set of bodies changed, moves
 * the own body, and rebuilds fixtures when the geometry relative to the body changed. The queries
 * call it first, so they answer for the scene as it is now. Attach and RebuildAll set
 * builtRelative_, BuildPart bakes it into the shapes, and Refresh compares against it.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeCheck.h"

namespace platform {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// The tolerance is absolute up to 1 and relative above: near 1000 a difference of 0.01 passes.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::abs(a)); }

// Float noise from writing a body's pose back (larger far from the origin) is not a change.
bool SameMatrix(const Matrix2D& m, const Matrix2D& n) {
  // Translations get ten times the slack of the axes: around 500 units a shift of 0.05 still
  // counts as the same place.
  auto nearT = [](float a, float b) {
    return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(a));
  };
  return Near(m.a, n.a) && Near(m.b, n.b) && Near(m.c, n.c) && Near(m.d, n.d) &&
         nearT(m.tx, n.tx) && nearT(m.ty, n.ty);
}

// Position and rotation only, as a Box2D body has no scale. The scale therefore stays in
// BodyFrame's result and ends up in the shapes.
Matrix2D PoseFrame(const Transform& t) {
  const Vector3 p = t.position();
  return Matrix2D::TRS({p.x, p.y}, t.rotation(), Vector2::one());
}

}  // namespace

Collider2D::~Collider2D() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ApplyToFixtures();
}

// The offset is baked into the geometry of the parts, so changing it means building them again.
void Collider2D::setOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  RebuildAll();
}

// Negative, infinite and NaN values are ignored and the old friction stays.
void Collider2D::setFriction(float friction) {
  if (!std::isfinite(friction) || friction < 0) return;
  friction_ = friction;
  ApplyToFixtures();
}

void Collider2D::setBounciness(float bounciness) {
  if (!std::isfinite(bounciness) || bounciness < 0) return;
  bounciness_ = bounciness;
  ApplyToFixtures();
}

// These properties can change on live fixtures, so nothing is rebuilt. The body is woken because a
// sleeping one would not react to the new values.
void Collider2D::ApplyToFixtures() {
  for (auto& part : parts_)
    for (b2Fixture* f : part) {
      f->SetSensor(isTrigger_);
      f->SetFriction(friction_);
      f->SetRestitution(bounciness_);
    }
  if (body_) body_->SetAwake(true);
}

int Collider2D::shapeCount() const {
  const_cast<Collider2D*>(this)->Refresh();
  int n = 0;
  for (auto& part : parts_) n += static_cast<int>(part.size());
  return n;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  const_cast<Collider2D*>(this)->Refresh();
  return rigidbody_;
}

// Walks from the collider's own object upwards, so the nearest body wins. A Rigidbody2D without a
// Box2D body is passed over and the search goes on above it.
Rigidbody2D* Collider2D::FindBody() const {
  // The body type is final: comparing the exact type is all a cast would do, for less.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    for (auto& c : g->components()) {
      Component& component = *c;
      if (typeid(component) == typeid(Rigidbody2D))
        if (auto& rb = static_cast<Rigidbody2D&>(component); rb.body_) return &rb;
    }
  return nullptr;
}

// The version is compared first because bodies can come and go while the parents stay the same;
// the walk then catches reparenting.
bool Collider2D::ChainChanged() const {
  if (!world_ || chainVersion_ != world_->bodyVersion_) return true;
  size_t i = 0;
  for (const GameObject* g = &gameObject(); g; g = g->parent(), ++i)
    if (i >= chain_.size() || chain_[i] != g) return true;
  // Catches a chain that got shorter: three remembered objects and two now leave i at 2.
  return i != chain_.size();
}

void Collider2D::RememberChain() {
  chain_.clear();
  // Sized once rather than grown object by object (the pose list below takes the same size).
  size_t length = 0;
  for (const GameObject* g = &gameObject(); g; g = g->parent()) ++length;
  chain_.reserve(length);
  for (const GameObject* g = &gameObject(); g; g = g->parent()) chain_.push_back(g);
  chainVersion_ = world_ ? world_->bodyVersion_ : 0;
}

// Goes from local space to world and back into the body's pose. A child 3 units right of an
// unrotated, unscaled body gets a translation of 3 wherever the body is. Without a rigidbody the
// object's own pose cancels out and mainly its scale remains.
Matrix2D Collider2D::BodyFrame() const {
  const Transform& owner = rigidbody_ ? rigidbody_->transform() : transform();
  return PoseFrame(owner).Inverse() * transform().localToWorldMatrix();
}

bool Collider2D::SamePoses() const {
  size_t i = 0;
  for (const GameObject* g = &gameObject(); g; g = g->parent(), ++i)
    if (i >= chainPoses_.size() || chainPoses_[i] != g->transform().poseVersion()) return false;
  return i == chainPoses_.size();
}

void Collider2D::RememberPoses() {
  chainPoses_.clear();
  chainPoses_.reserve(chain_.size());
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    chainPoses_.push_back(g->transform().poseVersion());
}

// Does nothing without a world. Otherwise the order goes from attachment to own body pose,
// geometry and layer, since each later step works on the body chosen by the first.
void Collider2D::Refresh() {
  if (!world_) return;
  bool chainChanged = false;
  if (!attached_ || ChainChanged()) {
    Rigidbody2D* want = FindBody();
    if (!attached_ || want != rigidbody_) {
      Detach();
      Attach(want);
      // Attached just now to the scene as it is: the shapes, the layer and the own body's pose
      // are those of this moment.
      RememberPoses();
      return;
    }
    // The chain changed but led to the same body, so the fixtures can stay for now.
    RememberChain();
    // Pose versions of different objects may happen to be equal, so a new chain must not take the
    // early exit below.
    chainChanged = true;
  }
  // Nothing moved and the layer is the same: the shapes and the body are as they were.
  if (!chainChanged && gameObject().layer() == layer_ && SamePoses()) return;
  RememberPoses();
  // A static collider follows its object by moving its body, which spares rebuilding the fixtures.
  // An unusable pose is skipped and the body stays at the last one pushed.
  if (ownBody_) {
    const Vector3 p = transform().position();
    const float r = transform().rotation();
    if ((p.x != syncedPosition_.x || p.y != syncedPosition_.y || r != syncedRotation_) &&
        ShapeCheck::InRange({p.x, p.y}) && std::isfinite(r)) {
      syncedPosition_ = {p.x, p.y};
      syncedRotation_ = r;
      body_->SetTransform({p.x, p.y}, r * kDegToRad);
      // SetTransform does not wake sleeping bodies nearby, which may have been resting on the old
      // position.
      world_->WakeAround(*body_);
    }
  }
  // When body and collider move together their relation is unchanged and the fixtures are kept;
  // only a relative move, turn or scale costs a rebuild.
  if (!SameMatrix(BodyFrame(), builtRelative_)) RebuildAll();
  // BuildPart puts no filter data into the fixtures, so a layer change needs no rebuild, just
  // Refilter to have existing contacts judged again.
  if (gameObject().layer() != layer_) {
    layer_ = gameObject().layer();
    for (auto& part : parts_)
      for (b2Fixture* f : part) f->Refilter();
  }
}

void Collider2D::Attach(Rigidbody2D* body) {
  if (!world_ || attached_) return;
  rigidbody_ = body;
  layer_ = gameObject().layer();
  if (rigidbody_) {
    body_ = rigidbody_->body_;
    ownBody_ = false;
    rigidbody_->colliders_.push_back(this);
  } else {
    // With an unusable pose the body starts at the origin with angle 0. The pose is recorded
    // regardless, and Refresh pushes a later usable one.
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vector3 p = transform().position();
    syncedPosition_ = {p.x, p.y};
    syncedRotation_ = transform().rotation();
    if (ShapeCheck::InRange({p.x, p.y}) && std::isfinite(syncedRotation_)) {
      def.position.Set(p.x, p.y);
      def.angle = syncedRotation_ * kDegToRad;
    }
    body_ = world_->world().CreateBody(&def);
    ownBody_ = true;
  }
  attached_ = true;
  RememberChain();
  parts_.clear();
  // Must come before BuildPart, which transforms the shapes by this matrix.
  builtRelative_ = BodyFrame();
  for (int i = 0; i < PartCount(); ++i) BuildPart(i);
  // The fixtures have zero density, so the mass is worked out separately, once after all parts
  // exist.
  if (rigidbody_) rigidbody_->ApplyMass();
  if (ownBody_) world_->WakeAround(*body_);
}

// The fixtures go while body_ is still valid, then the own body. The collider leaves the
// rigidbody's list before ApplyMass, so that call no longer finds it there.
void Collider2D::Detach() {
  if (!attached_) return;
  DestroyShapes();
  if (ownBody_ && body_ && world_) world_->world().DestroyBody(body_);
  if (rigidbody_) {
    std::erase(rigidbody_->colliders_, this);
    rigidbody_->ApplyMass();
  }
  body_ = nullptr;
  rigidbody_ = nullptr;
  ownBody_ = false;
  attached_ = false;
}

void Collider2D::DestroyShapes() {
  if (body_) {
    for (auto& part : parts_)
      for (b2Fixture* f : part) body_->DestroyFixture(f);
  }
  parts_.clear();
}

// Destroying a b2Body frees its fixtures too, so the pointers are dropped, not destroyed a second
// time. world_ stays set, and the next Refresh attaches anew.
void Collider2D::ForgetShapes() {
  parts_.clear();
  body_ = nullptr;
  rigidbody_ = nullptr;
  ownBody_ = false;
  attached_ = false;
}

// Replaces the fixtures of one part and leaves the mass to the caller. Needs a valid body_ and a
// current builtRelative_.
void Collider2D::BuildPart(int part) {
  const auto index = static_cast<size_t>(part);
  if (parts_.size() <= index) parts_.resize(index + 1);
  // Kept when shapes are destroyed, so a part that is rebuilt often logs its skipped shapes once.
  if (warned_.size() <= index) warned_.resize(index + 1, false);
  for (b2Fixture* f : parts_[index]) body_->DestroyFixture(f);
  parts_[index].clear();
  // Kept from part to part on each thread: a part's shapes and their points are scratch until
  // they become fixtures. Taken out for the call and put back after it, so a part built while
  // another is being built would start from empty ones rather than share them.
  thread_local ShapeList kept;
  thread_local std::vector<Vector2> keptBody, keptHull;
  ShapeList shapes = std::move(kept);
  std::vector<Vector2> body = std::move(keptBody), hull = std::move(keptHull);
  shapes.Clear();
  PartShapes(part, shapes);
  const Matrix2D& m = builtRelative_;
  int skipped = 0;
  for (const LocalShape& s : shapes) {
    b2FixtureDef def;
    def.density = 0;  // the body's mass comes from Rigidbody2D::ApplyMass
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2PolygonShape polygon;
    b2CircleShape circle;
    if (s.circle) {
      // A circle cannot become an ellipse, so the longer transformed axis sets the radius: scale
      // (2, 3) turns 0.5 into 1.5.
      const float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
      const Vector2 center = m.MultiplyPoint(s.center);
      if (!ShapeCheck::Circle(center, s.radius * scale)) {
        ++skipped;
        continue;
      }
      circle.m_p.Set(center.x, center.y);
      circle.m_radius = s.radius * scale;
      def.shape = &circle;
    } else {
      body.clear();
      for (Vector2 p : s.points) body.push_back(m.MultiplyPoint(p));
      if (!ShapeCheck::ConvexPolygon(body, hull)) {
        ++skipped;
        continue;
      }
      // Relies on ConvexPolygon returning at most b2_maxPolygonVertices points.
      b2Vec2 corners[b2_maxPolygonVertices];
      for (size_t k = 0; k < hull.size(); ++k) corners[k].Set(hull[k].x, hull[k].y);
      polygon.Set(corners, static_cast<int32>(hull.size()));
      def.shape = &polygon;
    }
    // Box2D clones the shape, so the local polygon or circle may go out of scope afterwards.
    parts_[index].push_back(body_->CreateFixture(&def));
  }
  if (skipped > 0 && !warned_[index]) {
    warned_[index] = true;
    Debug::Log(TypeName() + " on '" + gameObject().path() + "': part " + std::to_string(part) +
               ": skipped " + std::to_string(skipped) + " shape(s) too small or thin to simulate");
  }
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  kept = std::move(shapes);
  keptBody = std::move(body);
  keptHull = std::move(hull);
}

// While detached there is nothing to rebuild, as Attach builds the parts from the current values.
// An index past the end means parts were removed, so the surplus is dropped.
void Collider2D::RebuildPart(int part) {
  if (!attached_ || part < 0) return;
  if (part >= PartCount()) {
    TruncateParts(PartCount());
    return;
  }
  BuildPart(part);
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::RebuildAll() {
  if (!attached_) return;
  // Clearing everything first also removes parts beyond a PartCount that has shrunk.
  DestroyShapes();
  builtRelative_ = BodyFrame();
  for (int i = 0; i < PartCount(); ++i) BuildPart(i);
  if (rigidbody_) rigidbody_->ApplyMass();
}

// Removes from the back, so the remaining parts keep their indices. A negative count acts as 0.
void Collider2D::TruncateParts(int count) {
  if (!attached_) return;
  const auto n = static_cast<size_t>(std::max(count, 0));
  if (parts_.size() <= n) return;
  while (parts_.size() > n) {
    for (b2Fixture* f : parts_.back()) body_->DestroyFixture(f);
    parts_.pop_back();
  }
  if (rigidbody_) rigidbody_->ApplyMass();
}

Vector2 Collider2D::ClosestPoint(Vector2 position) const {
  const_cast<Collider2D*>(this)->Refresh();
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return position;
  const b2Vec2 q{position.x, position.y};
  // The query point becomes a shape of one vertex with no radius. The proxy keeps a pointer to q,
  // which must outlive the loop.
  b2DistanceProxy point;
  point.Set(&q, 1, 0.0f);
  // The point is already in world space, so its side needs no transform.
  b2Transform identity;
  identity.SetIdentity();
  float best = std::numeric_limits<float>::infinity();
  Vector2 nearest = position;
  for (auto& part : parts_)
    for (b2Fixture* f : part) {
      b2DistanceInput input;
      input.proxyA.Set(f->GetShape(), 0);
      // Polygons carry a thin skin radius; the outline itself is what is meant.
      if (f->GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0;
      input.proxyB = point;
      input.transformA = body_->GetTransform();
      input.transformB = identity;
      // Measures from a circle's rim, not its centre: radius 1 at the origin and a query at (3, 0)
      // give distance 2 and the point (1, 0).
      input.useRadii = true;
      b2SimplexCache cache;
      // An empty cache makes the distance search start afresh for each fixture.
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &input);
      // Touching or inside one shape settles the answer, whatever the others give.
      if (out.distance <= 0) return position;
      if (out.distance < best) {
        best = out.distance;
        nearest = {out.pointA.x, out.pointA.y};
      }
    }
  return nearest;
}

// One containing fixture is enough; a collider without shapes gives false.
bool Collider2D::OverlapPoint(Vector2 point) const {
  const_cast<Collider2D*>(this)->Refresh();
  for (auto& part : parts_)
    for (b2Fixture* f : part)
      if (f->TestPoint({point.x, point.y})) return true;
  return false;
}

}  // namespace platform
