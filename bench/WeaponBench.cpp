// Building the weapon from an accepted stroke: the work done between the finger lifting and the
// level starting, for a full-budget stroke.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/SceneApi.h"
#include "platform/core/Vector2.h"
#include "platform/input/Input.h"
#include "play/DrawingFixture.h"
#include "play/StripFixture.h"
#include "play/WeaponBuilder.h"
#include "play/WeaponOutline.h"

namespace {

using platform::Vector2;

// A zig-zag of `ink` ink units (24 stroke-space units each) sampled at every stroke-space unit,
// the way a finger moving one pixel per frame draws it: legs of 300 units across the drawing
// area, rising a little with each leg.
std::vector<Vector2> ZigZagStroke(int ink, Vector2 start, float step = 1.0f) {
  std::vector<Vector2> points;
  const float length = static_cast<float>(ink) * 24.0f;
  const float leg = 300.0f;
  const Vector2 dirs[2] = {Vector2{0.96f, 0.28f}.normalized(), Vector2{-0.96f, 0.28f}.normalized()};
  Vector2 p = start;
  for (float travelled = 0; travelled <= length; travelled += step) {
    points.push_back(p);
    p += dirs[static_cast<int>(travelled / leg) % 2] * step;
  }
  return points;
}

// Copy (the weapon body, its line, the outline union and the collider, the inactive template)
// for a full-budget stroke, in a world with the shipped drawing area. The stroke is drawn first
// the way a finger draws it, one point per frame (the frame's input step, then the drawing
// area's step), outside the timed part; each build is then timed on its own.
void WeaponBuild(benchmark::State& state, float step) {
  DrawingFixture f;
  SkribeUI& area = *f.skribe;
  const Vector2 hand(
      area.strokeGraphic->transform().InverseTransformPoint(area.hand->transform().position()));
  const std::vector<Vector2> stroke = ZigZagStroke(static_cast<int>(state.range(0)), hand, step);
  // The finger is down and over the area: every frame samples it.
  area.touchDown = true;
  area.touchEnter = true;
  double addSeconds = 0, slowestAdd = 0;
  for (const Vector2& point : stroke) {
    const Vector2 world((point.x - area.offsetX) * SkribeUI::kInverseStrokeScale,
                        (point.y - area.offsetY) * SkribeUI::kInverseStrokeScale);
    platform::Input::PointerMove(f.ToScreen(world));
    platform::Input::BeginFrame();
    const auto t0 = std::chrono::steady_clock::now();
    area.Update();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    addSeconds += seconds;
    slowestAdd = std::max(slowestAdd, seconds);
  }
  // Lifted without ending the stroke: the frames between builds leave it as drawn.
  area.touchDown = false;
  area.touchEnter = false;
  const size_t drawn = area.strokeGraphic->Points().size();
  if (drawn + 1 < stroke.size()) state.SkipWithError("the stroke was not drawn whole");

  std::vector<platform::GameObject*> built;
  WeaponBuilder::OnWeaponBuilt.Add(
      [&](float, platform::GameObject* root, platform::GameObject* copy) {
        built = {root, copy};
      });
  std::vector<double> buildUs;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool copied = area.Copy();
    buildUs.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    if (!copied) state.SkipWithError("no weapon was built");
    state.PauseTiming();
    for (auto* g : built) platform::Destroy(g);
    f.harness.RunFrame();
    if (area.strokeGraphic->Points().size() != drawn) state.SkipWithError("the stroke changed");
    state.ResumeTiming();
  }
  state.counters["points"] = static_cast<double>(drawn);
  // What drawing costs a frame: the drawing area's step that adds one point.
  state.counters["add_ns"] = addSeconds * 1e9 / static_cast<double>(stroke.size());
  state.counters["add_max_us"] = slowestAdd * 1e6;
  // The tail of the build times, each build timed on its own.
  if (!buildUs.empty()) {
    std::sort(buildUs.begin(), buildUs.end());
    state.counters["p50_us"] = buildUs[buildUs.size() / 2];
    state.counters["p99_us"] = buildUs[std::min(buildUs.size() - 1, buildUs.size() * 99 / 100)];
  }
}

// Every pixel of finger travel: the worst case of sampling.
void BM_WeaponBuild(benchmark::State& state) { WeaponBuild(state, 1.0f); }
BENCHMARK(BM_WeaponBuild)->Arg(150)->Unit(benchmark::kMicrosecond);

// One sample per frame of a finger moving 480 pixels a second at 60 frames a second.
void BM_WeaponBuildFrameSampled(benchmark::State& state) { WeaponBuild(state, 8.0f); }
BENCHMARK(BM_WeaponBuildFrameSampled)->Arg(150)->Unit(benchmark::kMicrosecond);

// The outline alone (boundary walk and union) of the simplified full-budget zig-zag.
void BM_WeaponOutline(benchmark::State& state) {
  std::vector<Vector2> line;
  const auto stroke = ZigZagStroke(static_cast<int>(state.range(0)), {});
  for (size_t i = 0; i < stroke.size(); i += 300) line.push_back(stroke[i] * (1.0f / 512.0f));
  line.push_back(stroke.back() * (1.0f / 512.0f));
  for (auto _ : state) {
    const auto strip = StripFixture::Around(line, 0.05f);
    auto path = WeaponOutline::FromStrip(strip.vertices, strip.triangles, {});
    benchmark::DoNotOptimize(path.data());
  }
}
BENCHMARK(BM_WeaponOutline)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
