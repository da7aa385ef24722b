// One off-screen 720 x 1280 software frame of a real screen of the game: the main menu, a
// level's ready screen (the level behind it, the drawing area, the hint) and the result screen
// of a won level.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "GameBoot.h"
#include "app/Autoplay.h"
#include "platform/render/RenderSystem.h"

namespace {

using bench_support::GameBoot;

enum Screen { kMain, kReady, kResult };
constexpr int kLevel = 4;

bool OpenScreen(GameBoot& boot, Screen screen) {
  if (!boot.ok()) return false;
  if (screen == kReady) {
    GameBoot::Main()->currentLevel = kLevel;
    GameBoot::Main()->ChangeState(State::InGameReady);
    if (!boot.h.RunUntil([] { return GameBoot::ShownPopup() == Popup::Ready; }, 600)) return false;
  } else if (screen == kResult) {
    std::ostringstream out;
    app::Autoplay::Context context;
    context.runFrame = [&] {
      boot.h.RunFrame();
      return true;
    };
    context.scene = [&]() -> const platform::Scene& { return boot.h.scene(); };
    context.out = &out;
    context.firstLevel = kLevel;
    context.lastLevel = kLevel;
    context.jumpToLevel = true;
    if (app::Autoplay(std::move(context)).Run() != 0) return false;
    if (GameBoot::ShownPopup() != Popup::ResultSuccess) return false;
  }
  // Opening animations settle.
  boot.h.RunFrames(180);
  return true;
}

// With INKBLADE_BENCH_PNG_DIR set, the first frame of each screen is also written there as
// <screen>.png, to compare pictures before and after a change of the renderer.
void KeepPicture(const platform::Texture2D& frame, Screen screen) {
  const char* dir = std::getenv("INKBLADE_BENCH_PNG_DIR");
  if (!dir || !*dir) return;
  static const char* const kNames[] = {"main", "ready", "result"};
  const auto png = frame.EncodeToPNG();
  std::ofstream(std::string(dir) + "/" + kNames[screen] + ".png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void BM_RenderScreen(benchmark::State& state, Screen screen) {
  GameBoot boot;
  if (!OpenScreen(boot, screen)) {
    state.SkipWithError("the screen did not open");
    return;
  }
  auto* render = platform::RenderSystem::Current();
  KeepPicture(render->CaptureScreen(720, 1280), screen);
  for (auto _ : state) benchmark::DoNotOptimize(render->CaptureScreen(720, 1280));
}
BENCHMARK_CAPTURE(BM_RenderScreen, main, kMain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScreen, ready, kReady)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScreen, result, kResult)->Unit(benchmark::kMillisecond);

}  // namespace
