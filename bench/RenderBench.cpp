// Drawing the demo scene (every widget and drawable kind): one off-screen 720 x 1280 frame with
// the software renderer, and one frame of draw submission into the null backend.

#include <benchmark/benchmark.h>

#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "support/Harness.h"

namespace {

testing_support::Harness::Config DemoScene() {
  testing_support::Harness::Config config;
  config.scene = "demo_render";
  return config;
}

void BM_OffscreenFrame(benchmark::State& state) {
  testing_support::Harness h(DemoScene());
  h.RunFrames(10);
  auto* render = platform::RenderSystem::Current();
  for (auto _ : state) benchmark::DoNotOptimize(render->CaptureScreen(720, 1280));
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

void BM_DrawSubmission(benchmark::State& state) {
  testing_support::Harness h(DemoScene());
  h.RunFrames(10);
  platform::NullRenderBackend backend;
  auto* render = platform::RenderSystem::Current();
  for (auto _ : state) {
    backend.Begin(720, 1280);
    render->RenderCameras(backend, 720, 1280);
    backend.End();
  }
  state.counters["triangles"] = backend.triangleCount();
}
BENCHMARK(BM_DrawSubmission)->Unit(benchmark::kMicrosecond);

}  // namespace
