// One whole level run headless, from the weapon in the hand to the verdict popup: the
// character's timeline, the charging enemy, the blade's hit, the slow-motion wait and the level
// end. `speedup` is simulated seconds per wall-clock second.

#include <benchmark/benchmark.h>

#include <chrono>

#include "support/RunFixture.h"

namespace {

void BM_LevelRun(benchmark::State& state) {
  double simulated = 0;
  double wall = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<testing_support::RunWorld>();
    world->GiveWeaponTemplate(0.9f);
    const double startSim = platform::Time::realtimeSinceStartup();
    const int64_t startFrame = platform::Time::frameCount();
    state.ResumeTiming();

    const auto t0 = std::chrono::steady_clock::now();
    world->StartRun(2);
    const bool ended = world->h.RunUntil([&] { return world->popup() != Popup::None; }, 4000);
    const auto t1 = std::chrono::steady_clock::now();

    state.PauseTiming();
    if (!ended) state.SkipWithError("the level reached no verdict");
    simulated += platform::Time::realtimeSinceStartup() - startSim;
    frames += platform::Time::frameCount() - startFrame;
    wall += std::chrono::duration<double>(t1 - t0).count();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["speedup"] = wall > 0 ? simulated / wall : 0;
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelRun)->Unit(benchmark::kMillisecond);

}  // namespace
