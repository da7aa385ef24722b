/*
 * Connects scene components to a Box2D world. A step runs SyncTransforms, the Box2D step, the
 * write-back of poses, CollectTouches and then Deliver; ray and point queries also sync first, so
 * they see objects moved since the last step. Fixture user data holds the Collider2D, which is how
 * Box2D results lead back to components. bodies_ and colliders_ hold raw pointers, so a component
 * must be removed before it dies. touching_ keeps the pairs of the latest step, so that only new
 * ones are delivered.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {

// The world of the engine last asked about: every collider and body asks when it is enabled.
Engine* currentEngine = nullptr;
// Belongs to currentEngine and is replaced together with it; the destructor clears both so that
// Current() does not return a destroyed world.
PhysicsWorld2D* currentWorld = nullptr;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Longest ray cast (world units); an unlimited ray is cut here.
constexpr float kMaxRayLength = 1e5f;

bool Finite(float x, float y, float r) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(r);
}

// Gives nullptr for a fixture whose user data was left empty, so callers check the result.
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The initialiser runs for its side effect at program start; the constant itself is not read,
// hence maybe_unused.
[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    100,
    [](Engine&) -> std::unique_ptr<EngineSystem> { return std::make_unique<PhysicsWorld2D>(); });

// A solid manifold between two fixtures of bodies the simulation does not pair itself.
bool SolidManifold(const b2Fixture* fa, const b2Fixture* fb, b2WorldManifold& wm, int& count) {
  const b2Transform& xa = fa->GetBody()->GetTransform();
  const b2Transform& xb = fb->GetBody()->GetTransform();
  const b2Shape* sa = fa->GetShape();
  const b2Shape* sb = fb->GetShape();
  b2Manifold m;
  // A shape pair that matches no branch below leaves the manifold untouched, so zero here makes it
  // count as no contact.
  m.pointCount = 0;
  bool flip = false;
  if (sa->GetType() == b2Shape::e_polygon && sb->GetType() == b2Shape::e_polygon) {
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa,
                      static_cast<const b2PolygonShape*>(sb), xb);
  } else if (sa->GetType() == b2Shape::e_polygon && sb->GetType() == b2Shape::e_circle) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                              static_cast<const b2CircleShape*>(sb), xb);
  } else if (sa->GetType() == b2Shape::e_circle && sb->GetType() == b2Shape::e_polygon) {
    // Box2D has this test only with the polygon first, so the shapes are passed in swapped order
    // and flip records it.
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb,
                              static_cast<const b2CircleShape*>(sa), xa);
    flip = true;
  } else if (sa->GetType() == b2Shape::e_circle && sb->GetType() == b2Shape::e_circle) {
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa,
                     static_cast<const b2CircleShape*>(sb), xb);
  }
  count = m.pointCount;
  if (count <= 0) return false;
  // The manifold is stored in the local terms of the shapes as they were collided, so Initialize
  // needs the same order.
  if (flip)
    wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
  else
    wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
  // After a swap the normal runs from fb to fa; negating it restores the fa to fb direction that
  // callers rely on.
  if (flip) wm.normal = -wm.normal;
  return true;
}

}  // namespace

// Pairs fixtures by the collision matrix of their objects' layers.
class PhysicsWorld2D::Filter final : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld2D& world) : world_(world) {}
  // Replaces Box2D's default filter, so fixture category and mask bits play no part. Box2D keeps
  // the contacts it has already accepted, so a matrix change reaches them only through
  // RefilterAll.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return ca && cb && world_.LayersCollide(ca->layer_, cb->layer_);
  }

 private:
  PhysicsWorld2D& world_;
};

// A collider pair touching after a step, with its points (normals from a towards b).
struct PhysicsWorld2D::Touch {
  // References rather than raw pointers, because a handler for an earlier touch may destroy either
  // collider before this one is delivered.
  Ref<Collider2D> a, b;
  // The two instance ids in ascending order, so a pair has one key whichever way round it is
  // found.
  PairKey key;
  bool trigger = false;
  std::vector<ContactPoint2D> points;
};

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      filter_(std::make_unique<Filter>(*this)) {
  // All bits set: every layer touches every other until the settings say otherwise.
  matrix_.fill(0xffffffffu);
  // Box2D keeps only the raw pointer, so filter_ has to live as long as the world is stepped.
  world_->SetContactFilter(filter_.get());
  auto& store = AssetStore::Instance();
  if (store.Exists("physics")) {
    // If the asset fails to load, the error is logged and the default gravity and full matrix stay
    // in force.
    try {
      LoadSettings(*store.LoadJson("physics"));
    } catch (const std::exception& e) {
      Debug::LogError(std::string("physics settings: ") + e.what());
    }
  }
}

PhysicsWorld2D::~PhysicsWorld2D() {
  if (currentWorld == this) {
    currentWorld = nullptr;
    currentEngine = nullptr;
  }
  // Components that outlive the world (never in practice: the scene goes first) forget it.
  for (Collider2D* c : colliders_) {
    c->ForgetShapes();
    c->world_ = nullptr;
  }
  for (Rigidbody2D* rb : bodies_) {
    // Box2D frees its bodies together with world_, after this destructor body has run, so the
    // pointers are dropped here. A null world_ also lets AddBody accept the component again.
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->world_ = nullptr;
  }
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  // A null world is not cached as an answer: GetSystem is asked again on the next call.
  if (engine != currentEngine || !currentWorld) {
    currentEngine = engine;
    currentWorld = engine->GetSystem<PhysicsWorld2D>();
  }
  return currentWorld;
}

void PhysicsWorld2D::LoadSettings(const nlohmann::json& settings) {
  if (!settings.is_object()) {
    Debug::LogError("physics settings: expected an object");
    return;
  }
  // A missing or malformed gravity leaves the present one in place, and loading goes on with the
  // matrix.
  if (auto it = settings.find("gravity"); it != settings.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
      setGravity({(*it)[0].get<float>(), (*it)[1].get<float>()});
    else
      Debug::LogError("physics settings: \"gravity\" must be [x, y]");
  }
  // Pairs ignored earlier are dropped even when the settings hold no matrix.
  matrix_.fill(0xffffffffu);
  auto it = settings.find("collision_matrix");
  if (it == settings.end()) return;
  const nlohmann::json& matrix = *it;
  const auto ignore = matrix.is_object() ? matrix.find("ignore") : matrix.end();
  // is_object is tested first because the iterator may be dereferenced only when it came from a
  // successful find.
  if (!matrix.is_object() || ignore == matrix.end() || !ignore->is_array()) {
    Debug::LogError("physics settings: \"collision_matrix\" must be {\"ignore\": [[a, b], ...]}");
    return;
  }
  // Appends the layer indices a name stands for; returns false, with nothing appended, for a
  // non-string or an unknown name.
  auto layersOf = [](const nlohmann::json& name, std::vector<int>& out) {
    if (!name.is_string()) return false;
    const std::string n = name.get<std::string>();
    if (n == "*") {
      for (int i = 0; i < Layers::kCount; ++i) out.push_back(i);
      return true;
    }
    const int layer = Layers::NameToLayer(n);
    if (layer < 0) return false;
    out.push_back(layer);
    return true;
  };
  for (const auto& pair : *ignore) {
    std::vector<int> as, bs;
    // Both names must resolve before anything is ignored. With a known layer and "*", as has one
    // index and bs has Layers::kCount, so the loops below ignore that layer against every layer,
    // itself included.
    if (!pair.is_array() || pair.size() != 2 || !layersOf(pair[0], as) || !layersOf(pair[1], bs)) {
      Debug::LogError("physics settings: collision_matrix ignores " + pair.dump() +
                      ", which is not a pair of known layer names; skipped");
      continue;
    }
    for (int a : as)
      for (int b : bs) IgnoreLayerCollision(a, b, true);
  }
}

Vector2 PhysicsWorld2D::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld2D::setGravity(Vector2 gravity) {
  // A NaN or infinite gravity would spread into the velocity of every dynamic body it acts on, so
  // the old value is kept.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
  world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
  const bool was = GetIgnoreLayerCollision(a, b);
  auto& ma = matrix_[static_cast<size_t>(a)];
  auto& mb = matrix_[static_cast<size_t>(b)];
  // Both rows change so that the matrix stays symmetric, because LayersCollide reads only the row
  // of its first argument. For a = 3 and b = 5, ignoring clears bit 5 of row 3 and bit 3 of row 5.
  if (ignore) {
    ma &= ~(1u << b);
    mb &= ~(1u << a);
  } else {
    ma |= 1u << b;
    mb |= 1u << a;
  }
  // Refiltering visits every fixture, so it is done only when the pair really changed.
  if (was != ignore) RefilterAll();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
  // LayersCollide wraps its arguments with & 31, so without this check layer 32 would answer for
  // layer 0.
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return !LayersCollide(a, b);
}

uint32_t PhysicsWorld2D::GetLayerCollisionMask(int layer) const {
  if (layer < 0 || layer >= Layers::kCount) return 0;
  return matrix_[static_cast<size_t>(layer)];
}

// Refilter marks a fixture's existing contacts to be checked again and has the broad phase look
// for its pairs anew, so both newly ignored and newly allowed pairs take effect in the next step.
void PhysicsWorld2D::RefilterAll() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

int PhysicsWorld2D::bodyCount() const { return world_->GetBodyCount(); }

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  // A body belongs to one world at a time; adding it again changes nothing.
  if (rb.world_) return;
  rb.world_ = this;
  b2BodyDef def;
  switch (rb.bodyType_) {
    case RigidbodyType2D::Kinematic:
      def.type = b2_kinematicBody;
      break;
    case RigidbodyType2D::Static:
      def.type = b2_staticBody;
      break;
    default:
      def.type = b2_dynamicBody;
  }
  const Vector3 p = rb.transform().position();
  // Records the pose the body is created with, so the next SyncTransforms sees no movement.
  rb.syncedPosition_ = {p.x, p.y};
  rb.syncedRotation_ = rb.transform().rotation();
  // With a pose that is not finite the body starts at the origin, unrotated. SyncTransforms places
  // it once the pose is finite, as that differs from the recorded one.
  if (Finite(p.x, p.y, rb.syncedRotation_)) {
    def.position.Set(p.x, p.y);
    def.angle = rb.syncedRotation_ * kDegToRad;
  }
  rb.body_ = world_->CreateBody(&def);
  rb.ApplySettings();
  bodies_.push_back(&rb);
  // Raised before the refresh below, since a collider looks for its body again only when it sees a
  // new version.
  ++bodyVersion_;
  // Colliders below that now belong to this body move onto it at once.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->world_ == this) c->Refresh();
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  if (rb.world_ != this) return;
  // Keep the motion for when the body comes back.
  if (rb.body_ && rb.bodyType_ != RigidbodyType2D::Static) {
    // Read before DestroyBody frees the body; Box2D gives radians per second, the component keeps
    // degrees.
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
  }
  // Moved to a local list because these colliders are needed again after the body is gone.
  std::vector<Collider2D*> orphans = std::move(rb.colliders_);
  rb.colliders_.clear();
  // DestroyBody frees the fixtures too, so the colliders must let go of them first.
  for (Collider2D* c : orphans) c->ForgetShapes();
  if (rb.body_) {
    // Wakes the neighbours so that whatever rested on this body can fall. The contact list has to
    // be walked before DestroyBody, which frees it.
    for (b2ContactEdge* e = rb.body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    world_->DestroyBody(rb.body_);
  }
  // Cleared before the orphans refresh, so they do not meet a component that still points to the
  // destroyed body.
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  std::erase(bodies_, &rb);
  ++bodyVersion_;
  // The colliders fall back to the next body above, or become static.
  for (Collider2D* c : orphans) c->Refresh();
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
  if (c.world_) return;
  c.world_ = this;
  // The collider is listed and has its world set before Refresh runs, as Refresh works on a
  // collider that belongs to a world.
  colliders_.push_back(&c);
  c.Refresh();
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
  // Ignores a collider that is in no world or in another one, so repeated removal is harmless.
  if (c.world_ != this) return;
  c.Detach();
  c.world_ = nullptr;
  std::erase(colliders_, &c);
}

void PhysicsWorld2D::WakeAround(b2Body& body) {
  // A static body moved by SetTransform does not wake what now touches it.
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    b2AABB box;
    // Child 0 is the whole shape for circles and polygons. The query compares boxes only, so it
    // may also wake a body that is merely near.
    f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
    world_->QueryAABB(&waker, box);
  }
  // The contacts still describe the old pose, so this wakes the bodies that have just lost their
  // support.
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void PhysicsWorld2D::SyncTransforms() {
  // Indexing stays valid if the vector grows during a call made in the loop, where an iterator
  // would not.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D& rb = *bodies_[i];
    if (!rb.body_) continue;
    const Vector3 p = rb.transform().position();
    const float r = rb.transform().rotation();
    // Exact comparison works because the synced values were read from the transform itself, so an
    // object that did not move compares equal. A NaN never does and is caught by the next check.
    if (p.x == rb.syncedPosition_.x && p.y == rb.syncedPosition_.y && r == rb.syncedRotation_)
      continue;
    // A pose that is not finite (a parent scaled to zero) would poison the broad phase.
    if (!Finite(p.x, p.y, r)) continue;
    rb.syncedPosition_ = {p.x, p.y};
    rb.syncedRotation_ = r;
    rb.body_->SetTransform({p.x, p.y}, r * kDegToRad);
    // SetTransform leaves the body asleep; a moved body must take part in the next step.
    if (rb.body_->GetType() == b2_staticBody)
      WakeAround(*rb.body_);
    else
      rb.body_->SetAwake(true);
  }
  // Comes after the bodies, so that shapes are refreshed against poses already up to date.
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Refresh();
}

void PhysicsWorld2D::OnFixedStep() { Step(Time::fixedDeltaTime()); }

void PhysicsWorld2D::Step(float seconds) {
  SyncTransforms();
  // With zero or negative seconds the simulation stands still, but moved transforms are still
  // synced and touches still collected.
  if (seconds > 0) world_->Step(seconds, kVelocityIterations, kPositionIterations);
  // Dynamic bodies (and kinematic ones moving by their own velocity) move their objects.
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    // A sleeping body did not move, so its transform is left alone.
    if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    // A kinematic body without velocity did not move in the step either; its transform stays the
    // source of its pose.
    if (body->GetType() == b2_kinematicBody && body->GetLinearVelocity().LengthSquared() == 0 &&
        body->GetAngularVelocity() == 0)
      continue;
    const b2Vec2 p = body->GetPosition();
    const float r = body->GetAngle() * kRadToDeg;
    Transform& t = rb->transform();
    const Vector3 before = t.position();
    t.SetPositionAndRotation({p.x, p.y, before.z}, r);
    // Read back rather than taken from p and r, because the trip through parent transforms can
    // round. Storing the body's own values could make SyncTransforms see a move and teleport the
    // body in each step.
    const Vector3 after = t.position();
    rb->syncedPosition_ = {after.x, after.y};
    rb->syncedRotation_ = t.rotation();
  }
  touches_.clear();
  CollectTouches(touches_);
  started_.clear();
  nowTouching_.clear();
  for (Touch& t : touches_) {
    nowTouching_.insert(t.key);
    // A pair that parted is absent from the last step's set, so it counts as new when it touches
    // again.
    if (!touching_.contains(t.key)) started_.push_back(std::move(t));
  }
  // Swapped before delivery, so a step run from inside a handler compares against this step's
  // pairs and does not report them a second time.
  std::swap(touching_, nowTouching_);
  // Handlers may step the world again (a nested step has its own lists).
  std::vector<Touch> started = std::move(started_);
  Deliver(started);
  // clear() keeps the capacity, which then goes back to started_ for the next step.
  started.clear();
  if (started_.empty()) started_ = std::move(started);
}

// Merges fixture pairs into one Touch per collider pair: a collider with several fixtures gives
// one entry that holds the points of them all.
void PhysicsWorld2D::CollectTouches(std::vector<Touch>& touches) {
  std::unordered_map<PairKey, size_t, PairHash>& index = touchIndex_;
  index.clear();
  auto add = [&](Collider2D* a, Collider2D* b, bool trigger, const b2WorldManifold* wm, int count) {
    if (!a || !b || a == b) return;
    PairKey key{a->GetInstanceID(), b->GetInstanceID()};
    // Ids 9 and 4 become {4, 9} in either order, so both orders find the same entry.
    if (key.low > key.high) std::swap(key.low, key.high);
    // The size before push_back is the index the new touch will get; for a known pair the stored
    // index stays as it was.
    auto [it, fresh] = index.try_emplace(key, touches.size());
    if (fresh) {
      Touch t;
      t.a = a;
      t.b = b;
      t.key = key;
      t.trigger = trigger;
      touches.push_back(std::move(t));
    }
    Touch& t = touches[it->second];
    // Trigger touches pass no manifold and so carry no points.
    if (!wm) return;
    // Keep normals from t.a towards t.b whichever way round this fixture pair came.
    const float sign = t.a.get() == a ? 1.0f : -1.0f;
    for (int i = 0; i < count; ++i)
      t.points.push_back({{wm->points[i].x, wm->points[i].y},
                          {wm->normal.x * sign, wm->normal.y * sign},
                          wm->separations[i]});
  };
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    // Box2D makes a contact as soon as the enlarged boxes overlap, so its existence alone does not
    // mean the shapes touch.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    if (trigger) {
      add(ColliderOf(fa), ColliderOf(fb), true, nullptr, 0);
    } else {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      // The manifold has room for two points, of which only the first pointCount are filled in.
      add(ColliderOf(fa), ColliderOf(fb), false, &wm, c->GetManifold()->pointCount);
    }
  }
  // Kinematic bodies with full kinematic contacts against static and kinematic bodies, which
  // the simulation never pairs: Box2D's broad phase finds the candidates, its narrow phase
  // decides the touch (overlap for triggers, a manifold for solids).
  struct Gather final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } gather;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() != b2_kinematicBody || !rb->useFullKinematicContacts_) continue;
    for (b2Fixture* fa = body->GetFixtureList(); fa; fa = fa->GetNext()) {
      // One list serves all fixtures and keeps its room between queries.
      gather.found.clear();
      b2AABB box;
      fa->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      world_->QueryAABB(&gather, box);
      for (b2Fixture* fb : gather.found) {
        b2Body* other = fb->GetBody();
        // Pairs with a dynamic body are already in Box2D's contact list, handled above.
        if (other == body || other->GetType() == b2_dynamicBody) continue;
        const Collider2D* cb = ColliderOf(fb);
        // When both bodies use full contacts, the one with the lower id reports the pair: for ids
        // 4 and 7, the pass of 7 skips it. A body without full contacts has no pass of its own, so
        // it is not skipped.
        if (other->GetType() == b2_kinematicBody && cb && cb->rigidbody_ &&
            cb->rigidbody_->useFullKinematicContacts_ &&
            cb->rigidbody_->GetInstanceID() < rb->GetInstanceID())
          continue;  // that body's own pass covers the pair
        // Box2D consults the filter only for pairs it makes itself, so the layer matrix has to be
        // asked here.
        if (!filter_->ShouldCollide(fa, fb)) continue;
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        if (trigger) {
          // The query above matched boxes only; this tests the actual shapes.
          if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, body->GetTransform(),
                            other->GetTransform()))
            add(ColliderOf(fa), ColliderOf(fb), true, nullptr, 0);
        } else {
          b2WorldManifold wm;
          int count = 0;
          if (SolidManifold(fa, fb, wm, count))
            add(ColliderOf(fa), ColliderOf(fb), false, &wm, count);
        }
      }
    }
  }
}

void PhysicsWorld2D::Deliver(const std::vector<Touch>& started) {
  // Receivers are gathered before any handler runs; handlers may change the scene freely.
  auto receivers = [](Collider2D& c) {
    // References let a component destroyed by an earlier handler resolve to null instead of
    // dangling.
    std::vector<Ref<Component>> out;
    auto take = [&](GameObject& g) {
      for (auto& comp : g.components()) out.emplace_back(comp.get());
    };
    take(c.gameObject());
    // When the collider sits on its body's own object, taking that object twice would deliver each
    // message twice.
    if (c.rigidbody_ && &c.rigidbody_->gameObject() != &c.gameObject())
      take(c.rigidbody_->gameObject());
    return out;
  };
  for (const Touch& t : started) {
    Collider2D* a = t.a.get();
    Collider2D* b = t.b.get();
    // A handler of an earlier touch may have destroyed one of the colliders; the pair is then
    // dropped for both sides.
    if (!a || !b) continue;
    struct Side {
      Collider2D* self;
      Collider2D* other;
      float sign;
    };
    // Stored normals run from a towards b, while a receiver expects them to point at itself. For a
    // normal of (1, 0), a is given (-1, 0) and b is given (1, 0).
    const Side sides[2] = {{a, b, -1.0f}, {b, a, 1.0f}};
    // Both lists are built before either side is called, so a component added by a handler of a
    // does not receive this message on b.
    std::vector<Ref<Component>> lists[2] = {receivers(*a), receivers(*b)};
    Collision2D collisions[2];
    for (int s = 0; s < 2; ++s) {
      collisions[s].collider = sides[s].other;
      collisions[s].rigidbody = sides[s].other->rigidbody_;
      collisions[s].otherCollider = sides[s].self;
      collisions[s].otherRigidbody = sides[s].self->rigidbody_;
      for (const ContactPoint2D& p : t.points)
        collisions[s].contacts.push_back({p.point, p.normal * sides[s].sign, p.separation});
    }
    for (int s = 0; s < 2; ++s) {
      const Ref<Collider2D> other(sides[s].other);
      for (auto& ref : lists[s]) {
        Component* comp = ref.get();
        // Checked right before each call, because the handler before it may have disabled or
        // destroyed this component.
        if (!comp || !comp->isActiveAndEnabled() || comp->IsDestroying()) continue;
        // Once the other collider is gone there is nothing left to pass, so the remaining
        // receivers of this side are skipped.
        if (!other) break;
        // An exception from one handler is logged and the remaining receivers are still called.
        try {
          if (t.trigger)
            comp->OnTriggerEnter2D(*other);
          else
            comp->OnCollisionEnter2D(collisions[s]);
        } catch (const std::exception& e) {
          Debug::LogError(std::string("exception in ") + comp->TypeName() +
                          (t.trigger ? ".OnTriggerEnter2D" : ".OnCollisionEnter2D") + ": " +
                          e.what());
        }
      }
    }
  }
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                     uint32_t layerMask, bool hitTriggers, bool hitFromInside) {
  RaycastHit2D hit;
  SyncTransforms();
  const float len = direction.magnitude();
  // Written as !(len > 0) so that a NaN direction is refused along with a zero one.
  if (!(len > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y) || std::isnan(distance) ||
      distance < 0)
    return hit;
  // Unit length makes distance count in world units: direction (3, 4) becomes (0.6, 0.8), so a
  // distance of 10 from the origin ends at (6, 8).
  const Vector2 dir = direction / len;
  const float reach = std::min(distance, kMaxRayLength);
  auto accept = [&](b2Fixture* f) {
    const Collider2D* c = ColliderOf(f);
    // Bit n of the mask stands for layer n: a mask of 8 accepts layer 3 only.
    return c && ((layerMask >> (c->layer_ & 31)) & 1u) && (hitTriggers || !f->IsSensor());
  };
  // Box2D's ray cast does not report a shape the ray starts in, so that case is answered by a
  // point query.
  if (hitFromInside) {
    if (Collider2D* inside = OverlapPoint(origin, layerMask, hitTriggers)) {
      hit.collider = inside;
      hit.rigidbody = inside->rigidbody_;
      hit.point = origin;
      // No surface is crossed here, so the normal simply faces back along the ray.
      hit.normal = -dir;
      return hit;
    }
  }
  // A distance of zero can still hit from inside, which is why this comes after the point query.
  if (reach <= 0) return hit;
  struct Closest final : b2RayCastCallback {
    std::function<bool(b2Fixture*)> accept;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      // Returning -1 skips the fixture and leaves the ray at its present length.
      if (!accept(f)) return -1;
      fixture = f;
      point = p;
      normal = n;
      fraction = fr;
      // Returning the fraction cuts the ray at this hit. Box2D reports fixtures in no fixed order,
      // but after the cut only nearer ones follow, so the last one stored is the nearest.
      return fr;
    }
  } closest;
  closest.accept = accept;
  const b2Vec2 p1{origin.x, origin.y};
  const b2Vec2 p2{origin.x + dir.x * reach, origin.y + dir.y * reach};
  // Box2D asserts on a ray of no length (a tiny distance, or one lost far from the origin).
  if (!((p2 - p1).LengthSquared() > 0) || !std::isfinite(p2.x) || !std::isfinite(p2.y)) return hit;
  world_->RayCast(&closest, p1, p2);
  if (!closest.fixture) return hit;
  // Not null, because accept refuses fixtures without a collider.
  Collider2D* c = ColliderOf(closest.fixture);
  hit.collider = c;
  hit.rigidbody = c->rigidbody_;
  hit.point = {closest.point.x, closest.point.y};
  hit.normal = {closest.normal.x, closest.normal.y};
  // The fraction is measured along p1 to p2, which is reach long: 0.25 of a reach of 10 gives 2.5.
  hit.distance = closest.fraction * reach;
  hit.fraction = closest.fraction;
  return hit;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, uint32_t layerMask, bool hitTriggers) {
  SyncTransforms();
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
  struct Inside final : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    bool triggers;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      // True means go on with the next candidate, false ends the query.
      if (!c || !((mask >> (c->layer_ & 31)) & 1u) || (!triggers && f->IsSensor())) return true;
      // The query matches enlarged boxes, so the exact shape has the last word.
      if (!f->TestPoint(p)) return true;
      // The first match ends the search, so where colliders overlap the choice between them
      // follows the broad phase's order, not depth or distance.
      found = c;
      return false;
    }
  } inside;
  inside.p = {point.x, point.y};
  inside.mask = layerMask;
  inside.triggers = hitTriggers;
  // A box of no size at the point is enough to find each fixture whose own box contains it.
  b2AABB box;
  box.lowerBound = inside.p;
  box.upperBound = inside.p;
  world_->QueryAABB(&inside, box);
  return inside.found;
}

}  // namespace platform
