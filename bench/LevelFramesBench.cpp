// Every frame of one whole level (each of the forty) played through the real game, as the autoplay
// plays it: the ready screen opened from the menu, the level's hint sword drawn as finger events,
// the run, the verdict (and its saves to the data folder on disk) and the result screen. Each frame
// is timed; `p99_us` and `max_us` are over all frames of all iterations. Frames are timed twice: on
// the wall clock (`over_1ms`) and on the thread's own CPU clock (`p99_cpu_us`, `max_cpu_us`,
// `over_1ms_cpu`), so a frame that was long only because the thread was not running is told from
// one that worked long. The label names the frame of the most CPU: its index in the level's play
// and the screens it went from and to ("InGame>InGameResult/ResultSuccess" is the verdict's).
// With INKBLADE_FRAME_TRACE=<µs> set, every frame of more CPU than that is printed as it ends,
// with the page faults the thread took in it (each costs a few µs on first touch of a page).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "app/Autoplay.h"
#include "flow/MainManager.h"
#include "flow/Popup.h"
#include "flow/State.h"
#include "platform/core/Time.h"

namespace {

double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

long ThreadMinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// The screen a frame was on: the controller's state and the popup shown.
std::string Screen() {
  const MainManager* main = MainManager::instance.get();
  if (!main) return "Start";
  std::string name(StateName(main->currentState()));
  if (main->currentPopupGo) name += "/" + std::string(PopupName(main->currentPopupIdx));
  return name;
}

struct Frame {
  double wallUs = 0, cpuUs = 0;
  int index = 0;  // from the first frame of the level's play
  std::string phase;
};

double Percentile(std::vector<double> values, int percent) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(percent) / 100)];
}

void BM_LevelFrames(benchmark::State& state) {
  std::vector<Frame> frames;
  const char* traceText = std::getenv("INKBLADE_FRAME_TRACE");
  const double traceUs = traceText ? std::atof(traceText) : -1;
  for (auto _ : state) {
    state.PauseTiming();
    auto boot = std::make_unique<bench_support::GameBoot>();
    if (!boot->ok()) {
      state.SkipWithError("the game did not reach the menu");
      break;
    }
    std::ostringstream out;
    app::Autoplay::Context context;
    int index = 0;
    context.runFrame = [&] {
      std::string before = Screen();
      const long faults0 = traceUs >= 0 ? ThreadMinorFaults() : 0;
      const double c0 = ThreadCpuUs();
      const auto t0 = std::chrono::steady_clock::now();
      boot->h.RunFrame();
      const auto t1 = std::chrono::steady_clock::now();
      Frame f;
      f.cpuUs = ThreadCpuUs() - c0;
      f.wallUs = std::chrono::duration<double, std::micro>(t1 - t0).count();
      const long faults = traceUs >= 0 ? ThreadMinorFaults() - faults0 : 0;
      f.index = index++;
      std::string after = Screen();
      f.phase = before == after ? std::move(before) : before + ">" + after;
      if (traceUs >= 0 && f.cpuUs > traceUs)
        std::fprintf(stderr,
                     "frame %d (engine frame %lld) %s: cpu %.0f us, wall %.0f us, %ld faults\n",
                     f.index, static_cast<long long>(platform::Time::frameCount()), f.phase.c_str(),
                     f.cpuUs, f.wallUs, faults);
      frames.push_back(std::move(f));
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
  if (frames.empty()) return;
  std::vector<double> wall, cpu;
  for (const Frame& f : frames) {
    wall.push_back(f.wallUs);
    cpu.push_back(f.cpuUs);
  }
  auto over = [](const std::vector<double>& v) {
    return static_cast<double>(
        std::count_if(v.begin(), v.end(), [](double us) { return us > 1000; }));
  };
  state.counters["p99_us"] = Percentile(wall, 99);
  state.counters["max_us"] = *std::max_element(wall.begin(), wall.end());
  state.counters["over_1ms"] = over(wall);
  state.counters["p99_cpu_us"] = Percentile(cpu, 99);
  state.counters["max_cpu_us"] = *std::max_element(cpu.begin(), cpu.end());
  state.counters["over_1ms_cpu"] = over(cpu);
  state.counters["frames"] = static_cast<double>(frames.size());
  const Frame& worst =
      *std::max_element(frames.begin(), frames.end(),
                        [](const Frame& a, const Frame& b) { return a.cpuUs < b.cpuUs; });
  state.SetLabel("worst cpu: frame " + std::to_string(worst.index) + " " + worst.phase);
}
BENCHMARK(BM_LevelFrames)->DenseRange(0, 39)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
