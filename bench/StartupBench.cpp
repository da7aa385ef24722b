// Start-up: a fresh world with settings, content catalogue and the start scene, as every
// launch and every test pays it.

#include <benchmark/benchmark.h>

#include "support/Harness.h"

namespace {

void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    testing_support::Harness::Config config;
    config.scene = "Start";
    testing_support::Harness h(config);
    h.RunFrame();
    benchmark::DoNotOptimize(h.scene().roots().size());
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace
