// One fixed physics step of a busy level: half the bodies are held weapons (kinematic, full
// kinematic contacts, polygon blades) swept by their transforms through static triggers.

#include <benchmark/benchmark.h>

#include <cmath>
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

}  // namespace
