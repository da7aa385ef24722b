// Every frame of one whole level (each of the forty) played through the real game, as the autoplay
// plays it: the ready screen opened from the menu, the level's hint sword drawn as finger events,
// the run, the verdict (and its saves to the data folder on disk) and the result screen. Each frame
// is timed; `p99_us` and `max_us` are over all frames of all iterations. Frames are timed twice: on
// the wall clock (`over_1ms`) and on the thread's own CPU clock (`over_1ms_cpu`, `max_cpu_us`), so
// a frame that was long only because the thread was not running is told from one that worked long.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include "GameBoot.h"
#include "app/Autoplay.h"

namespace {

double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_LevelFrames(benchmark::State& state) {
  std::vector<double> frameUs, cpuUs;
  for (auto _ : state) {
    state.PauseTiming();
    auto boot = std::make_unique<bench_support::GameBoot>();
    if (!boot->ok()) {
      state.SkipWithError("the game did not reach the menu");
      break;
    }
    std::ostringstream out;
    app::Autoplay::Context context;
    context.runFrame = [&] {
      const double c0 = ThreadCpuUs();
      const auto t0 = std::chrono::steady_clock::now();
      boot->h.RunFrame();
      const auto t1 = std::chrono::steady_clock::now();
      cpuUs.push_back(ThreadCpuUs() - c0);
      frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      return !boot->h.engine().quitRequested();
    };
    context.scene = [&]() -> const platform::Scene& { return boot->h.scene(); };
    context.out = &out;
    context.firstLevel = static_cast<int>(state.range(0));
    context.lastLevel = context.firstLevel;
    context.jumpToLevel = true;
    state.ResumeTiming();
    const int status = app::Autoplay(std::move(context)).Run();
    state.PauseTiming();
    if (status != 0 || out.str().find("\"success\":true") == std::string::npos) {
      state.SkipWithError(("the level was not won: " + out.str()).c_str());
      break;
    }
    boot.reset();
    state.ResumeTiming();
  }
  if (frameUs.empty()) return;
  std::sort(frameUs.begin(), frameUs.end());
  const size_t p99 = std::min(frameUs.size() - 1, frameUs.size() * 99 / 100);
  state.counters["p99_us"] = frameUs[p99];
  state.counters["max_us"] = frameUs.back();
  state.counters["over_1ms"] =
      static_cast<double>(frameUs.end() - std::upper_bound(frameUs.begin(), frameUs.end(), 1000.0));
  state.counters["frames"] = static_cast<double>(frameUs.size());
  std::sort(cpuUs.begin(), cpuUs.end());
  state.counters["max_cpu_us"] = cpuUs.back();
  state.counters["over_1ms_cpu"] =
      static_cast<double>(cpuUs.end() - std::upper_bound(cpuUs.begin(), cpuUs.end(), 1000.0));
}
BENCHMARK(BM_LevelFrames)->DenseRange(0, 39)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
