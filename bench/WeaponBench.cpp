// Building the weapon from an accepted stroke: the work done between the finger lifting and the
// level starting, for a full-budget stroke.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Vector2.h"
#include "play/StripFixture.h"
#include "play/WeaponOutline.h"

namespace {

using platform::Vector2;

// A zig-zag of `ink` ink units (24 stroke-space units each) sampled at every stroke-space unit,
// the way a finger moving one pixel per sample draws it; legs of 300 units at ±60 degrees.
std::vector<Vector2> ZigZagStroke(int ink) {
  std::vector<Vector2> points;
  const float length = static_cast<float>(ink) * 24.0f;
  const float leg = 300.0f;
  const Vector2 dirs[2] = {{std::cos(1.0472f), std::sin(1.0472f)},
                           {-std::cos(1.0472f), std::sin(1.0472f)}};
  Vector2 p{0, -700};
  for (float travelled = 0; travelled <= length; travelled += 1.0f) {
    points.push_back(p);
    p += dirs[static_cast<int>(travelled / leg) % 2];
  }
  return points;
}

// The corners a line simplification keeps of the zig-zag, in the weapon line's local units.
std::vector<Vector2> Corners(const std::vector<Vector2>& stroke) {
  std::vector<Vector2> out;
  for (size_t i = 0; i < stroke.size(); i += 300) out.push_back(stroke[i] * (1.0f / 512.0f));
  out.push_back(stroke.back() * (1.0f / 512.0f));
  return out;
}

void BM_WeaponOutline(benchmark::State& state) {
  const auto line = Corners(ZigZagStroke(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    const auto strip = StripFixture::Around(line, 0.05f);
    auto path = WeaponOutline::FromStrip(strip.vertices, strip.triangles, {});
    benchmark::DoNotOptimize(path.data());
  }
}
BENCHMARK(BM_WeaponOutline)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
