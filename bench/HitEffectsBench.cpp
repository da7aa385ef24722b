// One frame of the hit effects at their busiest: every piece and flash of the pools taken at
// once (the last targets of a level split together while stars pop) and then moved, against
// a frame of the same scene with none. The effects' own share of a frame's logic.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"
#include "play/HitPieces.h"
#include "support/Harness.h"

namespace {

using namespace platform;

void BM_HitEffectsFrame(benchmark::State& state) {
  testing_support::Harness h;
  HitPieces* effects = HitPieces::Instance();
  std::vector<GameObject*> targets;
  for (int i = 0; i < HitPieces::kMaxPieces / 2; ++i) {
    GameObject* go = h.scene().CreateGameObject("Candle");
    go->transform().setLocalPosition({0.3f * static_cast<float>(i), 1, 0});
    auto* shape = go->AddComponent<ShapeRenderer>();
    shape->shape = i % 2 ? ShapeKind::Circle : ShapeKind::RoundedRectangle;
    shape->size = {0.2f, 0.4f};
    targets.push_back(go);
  }
  const bool busy = state.range(0) != 0;
  h.RunFrame();
  for (auto _ : state) {
    if (busy) {
      for (GameObject* target : targets) effects->Split(*target, {0.6f, 0.8f});
      for (int i = 0; i < 3; ++i) effects->Pop(*targets[static_cast<size_t>(i)]);
    }
    h.RunFrame();
  }
  state.counters["pieces"] = effects->livePieces();
}
// 0: the scene's frame without effects; 1: with every pooled piece and flash taken that frame.
BENCHMARK(BM_HitEffectsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
