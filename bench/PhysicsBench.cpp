// The raw Box2D comparison below is the one place outside the platform layer that uses Box2D:
// it measures the layer's own cost against the library doing the same work.
//
// One fixed physics step of a busy level: half the bodies are held weapons (kinematic, full
// kinematic contacts, polygon blades) swept by their transforms through static triggers.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Harness.h"

namespace {

using namespace platform;

class HitCounter final : public Component {
 public:
  int hits = 0;
  void OnTriggerEnter2D(const Collider2D&) override { ++hits; }
};

void BM_PhysicsStep(benchmark::State& state) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  const int pairs = static_cast<int>(state.range(0)) / 2;
  std::vector<Transform*> movers;
  for (int i = 0; i < pairs; ++i) {
    const float x = static_cast<float>(i % 20) * 3.0f;
    const float y = static_cast<float>(i / 20) * 3.0f;
    GameObject* target = h.scene().CreateGameObject("Target");
    target->transform().setPosition({x + 1.0f, y, 0});
    target->AddComponent<BoxCollider2D>()->setIsTrigger(true);
    target->AddComponent<HitCounter>();

    GameObject* root = h.scene().CreateGameObject("weapon_root");
    root->transform().setPosition({x, y, 0});
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setUseFullKinematicContacts(true);
    GameObject* line = h.scene().CreateGameObject("weapon", root);
    // A bent blade, concave, a few convex pieces.
    line->AddComponent<PolygonCollider2D>()->SetPath(
        0, {{0, 0}, {1.0f, 0.2f}, {1.6f, 0.8f}, {1.55f, 0.85f}, {0.95f, 0.25f}, {0, 0.05f}});
    movers.push_back(&root->transform());
  }
  PhysicsWorld2D& world = *PhysicsWorld2D::Current();
  world.Step(0.02f);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < movers.size(); ++i) {
      const float x = static_cast<float>(static_cast<int>(i) % 20) * 3.0f;
      const float y = static_cast<float>(static_cast<int>(i) / 20) * 3.0f;
      const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
      movers[i]->SetPositionAndRotation({x + std::sin(t * 4.0f), y, 0}, std::sin(t) * 90.0f);
    }
    world.Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

// The work of BM_PhysicsStep done with Box2D alone: the same bodies and shapes (the blade as its
// two convex pieces), each step the kinematic bodies placed by SetTransform, the world stepped,
// and each blade piece's overlaps with the static triggers found by the broad phase and the
// shape overlap test, new pairs counted against the last step's.
namespace raw {

struct Gather final : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

void BM_Box2DRawStep(benchmark::State& state) {
  b2World world({0, 0});
  const int pairs = static_cast<int>(state.range(0)) / 2;
  std::vector<b2Body*> movers;
  for (int i = 0; i < pairs; ++i) {
    const float x = static_cast<float>(i % 20) * 3.0f;
    const float y = static_cast<float>(i / 20) * 3.0f;
    b2BodyDef targetDef;
    targetDef.position = {x + 1.0f, y};
    b2Body* target = world.CreateBody(&targetDef);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef sensor;
    sensor.shape = &box;
    sensor.isSensor = true;
    target->CreateFixture(&sensor);

    b2BodyDef moverDef;
    moverDef.type = b2_kinematicBody;
    moverDef.position = {x, y};
    b2Body* mover = world.CreateBody(&moverDef);
    const b2Vec2 pieces[2][4] = {{{0, 0}, {1.0f, 0.2f}, {0.95f, 0.25f}, {0, 0.05f}},
                                 {{1.0f, 0.2f}, {1.6f, 0.8f}, {1.55f, 0.85f}, {0.95f, 0.25f}}};
    for (const auto& piece : pieces) {
      b2PolygonShape blade;
      blade.Set(piece, 4);
      mover->CreateFixture(&blade, 1.0f);
    }
    movers.push_back(mover);
  }
  world.Step(0.02f, 8, 3);
  Gather gather;
  std::unordered_set<uint64_t> touching, now;
  int hits = 0;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < movers.size(); ++i) {
      const float x = static_cast<float>(static_cast<int>(i) % 20) * 3.0f;
      const float y = static_cast<float>(static_cast<int>(i) / 20) * 3.0f;
      const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
      movers[i]->SetTransform({x + std::sin(t * 4.0f), y}, std::sin(t) * 90.0f * b2_pi / 180.0f);
      movers[i]->SetAwake(true);
    }
    world.Step(0.02f, 8, 3);
    now.clear();
    for (b2Body* body : movers)
      for (b2Fixture* fa = body->GetFixtureList(); fa; fa = fa->GetNext()) {
        gather.found.clear();
        b2AABB box;
        fa->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        world.QueryAABB(&gather, box);
        for (b2Fixture* fb : gather.found) {
          if (fb->GetBody() == body || !fb->IsSensor()) continue;
          if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, body->GetTransform(),
                            fb->GetBody()->GetTransform())) {
            const uint64_t key = (reinterpret_cast<uintptr_t>(body) << 20) ^
                                 reinterpret_cast<uintptr_t>(fb->GetBody());
            if (now.insert(key).second && !touching.contains(key)) ++hits;
          }
        }
      }
    std::swap(touching, now);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Box2DRawStep)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace raw

}  // namespace
