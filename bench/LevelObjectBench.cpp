// One frame of held weapons swung fast enough that every physics step adds and then drops the
// swept band of each blade: the per-step cost of the blade sweep on top of the physics step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/ZorWeapon.h"
#include "support/Harness.h"

namespace {

using namespace platform;

void BM_HeldWeaponSweep(benchmark::State& state) {
  testing_support::Harness h;
  h.frameSeconds = 0.02;  // one physics step per frame
  Physics2D::setGravity({0, 0});
  std::vector<GameObject*> hands;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* hand = h.scene().CreateGameObject("Hand");
    hand->transform().setPosition({static_cast<float>(i) * 5.0f, 0, 0});
    GameObject* root = h.scene().CreateGameObject("weapon_root", hand);
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setUseFullKinematicContacts(true);
    root->AddComponent<ZorWeapon>()->rigid = Ref<Rigidbody2D>(rb);
    GameObject* line = h.scene().CreateGameObject("weapon", root);
    line->setTag("Weapon");
    // A bent, concave blade two units long.
    line->AddComponent<PolygonCollider2D>()->SetPath(
        0, {{0, 0}, {0.2f, 1.0f}, {0.8f, 1.6f}, {0.85f, 1.55f}, {0.25f, 0.95f}, {0.05f, 0}});
    hands.push_back(hand);
  }
  h.RunFrame();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // 30 degrees a step: the tip moves about 0.9 units.
    for (GameObject* hand : hands) hand->transform().setLocalRotation(30.0f * frame);
    h.RunFrame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeldWeaponSweep)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
