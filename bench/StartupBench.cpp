// Start-up: a fresh world with settings, content catalogue and the start scene, as every
// launch and every test pays it; and a real cold start of the game binary.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Harness.h"

extern char** environ;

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

std::filesystem::path GameBinary() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "inkblade";
}

// Seconds from spawning `inkblade --headless` until it prints the state line of its script's
// first step, which waits for the main menu; -1 when it failed.
double ColdStartOnce(const std::string& dataDir, const std::string& script) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string binary = GameBinary().string();
  std::vector<std::string> args = {binary, "--headless", "--data-dir", dataDir, "--script", script};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  double seconds = -1;
  if (rc == 0) {
    char c;
    while (read(pipeFds[0], &c, 1) == 1)
      if (c == '\n') {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        break;
      }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
  }
  close(pipeFds[0]);
  return seconds;
}

// The game binary started cold (a new process each time) until its main menu is up, headless,
// on a settled profile; each iteration reports the median of five starts.
void BM_ColdStartToMain(benchmark::State& state) {
  const auto dir =
      std::filesystem::current_path() / ("inkblade-bench-cold-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "data");
  const std::string script = (dir / "main.json").string();
  std::ofstream(script) << R"([{"until": {"state": "Main"}, "max": 1200}, {"dump": true}])";
  // The first start makes the profile; the measured ones find it.
  if (ColdStartOnce((dir / "data").string(), script) < 0) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  for (auto _ : state) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) runs.push_back(ColdStartOnce((dir / "data").string(), script));
    std::sort(runs.begin(), runs.end());
    if (runs.front() < 0) {
      state.SkipWithError("a start failed");
      break;
    }
    state.SetIterationTime(runs[runs.size() / 2]);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ColdStartToMain)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
