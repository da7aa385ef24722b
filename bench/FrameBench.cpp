// One frame of the engine core with many live components: the fixed cost every frame pays.

#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/Harness.h"

namespace {

class Spinner final : public platform::Component {
 public:
  void Update() override { transform().setLocalRotation(transform().localRotation() + 1.0f); }
};

void BM_CoreFrame(benchmark::State& state) {
  testing_support::Harness h;
  for (int i = 0; i < state.range(0); ++i)
    h.scene().CreateGameObject("spinner")->AddComponent<Spinner>();
  for (auto _ : state) h.RunFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoreFrame)->Arg(100)->Arg(1000);

}  // namespace
