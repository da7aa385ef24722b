#include "platform/render/PolylineSimplifier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/render/ChordDistance.h"
#include "platform/render/LineRenderer.h"

namespace platform {

namespace {

// Four floats handled by one instruction (GCC and Clang vector extensions).
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));
constexpr int kLanes = 4;

Lanes Splat(float v) { return Lanes{v, v, v, v}; }

// Each lane clamped to [0, 1] as std::clamp does it (with masks).
Lanes Clamp01(Lanes q) {
  const LaneMask below = q < Splat(0.0f);
  const Lanes t0 = reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(q) & ~below);
  const LaneMask above = Splat(1.0f) < t0;
  return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(t0) & ~above) |
                                 (reinterpret_cast<LaneMask>(Splat(1.0f)) & above));
}

// Beyond this magnitude the single-precision distances may overflow; such lines take the plain
// simplification.
constexpr float kLargestBoxed = 1.0e15f;
// Ranges this short are measured point by point: a box test would cost as much.
constexpr int kPlainRange = 48;
// Squared chord lengths below this are measured point by point (the box measure divides by it).
constexpr float kShortestBoxedChord = 1.0e-30f;

}  // namespace

void PolylineSimplifier::Clear() {
  xs_.clear();
  ys_.clear();
  runs_.clear();
  groups_.clear();
  maxAbs_ = 0;
  slack_ = 0;
  finite_ = true;
  memo_.clear();
}

void PolylineSimplifier::Add(Vector2 p) {
  const int i = size();
  xs_.push_back(p.x);
  ys_.push_back(p.y);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite_ = false;
  maxAbs_ = std::max({maxAbs_, std::fabs(p.x), std::fabs(p.y)});
  slack_ = 1.0e-4f * maxAbs_ + 1.0e-37f;
  if (i % kRun == 0) runs_.push_back({p.x, p.y, p.x, p.y});
  if (i % (kRun * kGroup) == 0) groups_.push_back({p.x, p.y, p.x, p.y});
  for (Box* box : {&runs_.back(), &groups_.back()}) {
    box->minX = std::min(box->minX, p.x);
    box->minY = std::min(box->minY, p.y);
    box->maxX = std::max(box->maxX, p.x);
    box->maxY = std::max(box->maxY, p.y);
  }
}

float PolylineSimplifier::Bound(const Box& box, const Chord& chord) const {
  // The distance to a segment is convex, so over a box it is largest at a corner: the four
  // corners are measured at once. The slack covers the rounding of this measure and of the one
  // the points are compared by: each of their steps errs by a few units in the last place of the
  // coordinates.
  const Lanes x{box.minX, box.maxX, box.minX, box.maxX};
  const Lanes y{box.minY, box.minY, box.maxY, box.maxY};
  const Lanes dx0 = x - chord.ax, dy0 = y - chord.ay;
  const Lanes q = (dx0 * chord.abx + dy0 * chord.aby) * chord.inverseLen2;
  const Lanes t = Clamp01(q);
  const Lanes dx = x - (chord.ax + chord.abx * t), dy = y - (chord.ay + chord.aby * t);
  const Lanes d2 = dx * dx + dy * dy;
  return std::sqrt(std::max(std::max(d2[0], d2[1]), std::max(d2[2], d2[3]))) + slack_;
}

int PolylineSimplifier::FarthestBeyond(int a, int b, float tolerance) {
  const float ax = xs_[a], ay = ys_[a];
  const float abx = xs_[b] - ax, aby = ys_[b] - ay;
  const float len2 = abx * abx + aby * aby;
  // Short ranges, and chords too short for the box measure's division, point by point.
  if (b - a - 1 <= kPlainRange || !(len2 >= kShortestBoxedChord)) {
    chord_distance::Farthest farthest;
    for (int i = a + 1; i < b; ++i)
      farthest.Offer(chord_distance::SegmentDistanceSquared(xs_[i], ys_[i], ax, ay, abx, aby, len2),
                     i);
    return farthest.index >= 0 && std::sqrt(farthest.worstSquared) >= tolerance ? farthest.index
                                                                                : -1;
  }
  // The answer is the first point of the largest rounded distance (as Farthest picks it). A box
  // whose bound (with a margin for the root's rounding) is below the tolerance and below the
  // best distance found so far holds no point that could be the answer. The group of the
  // largest bound is opened first, so that the best distance is near its last value early.
  const Chord chord{ax, ay, abx, aby, 1.0f / len2};
  constexpr float kRootMargin = 1.0f + 1.0e-6f;
  float best = 0;
  int bestIndex = -1;
  auto worthOpening = [&](float bound) { return bound * kRootMargin >= std::max(best, tolerance); };
  // Ties go to the earlier point, as boxes are not opened in order.
  auto consider = [&](float d2, int i) {
    if (!(d2 > 0)) return;
    const float d = std::sqrt(d2);
    if (d > best || (d == best && i < bestIndex)) {
      best = d;
      bestIndex = i;
    }
  };
  auto openRun = [&](int r) {
    int i = std::max(r * kRun, a + 1);
    const int to = std::min(r * kRun + kRun, b);
    for (; i < to && i % kLanes != 0; ++i)
      consider(chord_distance::SegmentDistanceSquared(xs_[i], ys_[i], ax, ay, abx, aby, len2), i);
    // Four points at a time, with the operations of SegmentDistanceSquared lane by lane (the
    // clamp as masks); a block with no point as far as the larger of the tolerance and the
    // best so far is passed over.
    const Lanes vax = Splat(ax), vay = Splat(ay), vabx = Splat(abx), vaby = Splat(aby);
    const Lanes vlen2 = Splat(len2);
    for (; i + kLanes <= to; i += kLanes) {
      Lanes x, y;
      std::memcpy(&x, &xs_[i], sizeof x);
      std::memcpy(&y, &ys_[i], sizeof y);
      const Lanes dx0 = x - vax, dy0 = y - vay;
      const Lanes t = Clamp01((dx0 * vabx + dy0 * vaby) / vlen2);
      const Lanes dx = x - (vax + vabx * t), dy = y - (vay + vaby * t);
      const Lanes d2 = dx * dx + dy * dy;
      const float low = std::max(best, tolerance);
      const LaneMask near = d2 >= Splat(low * low * (1.0f - 1.0e-5f));
      uint64_t halves[2];
      std::memcpy(halves, &near, sizeof halves);
      if ((halves[0] | halves[1]) == 0) continue;
      for (int k = 0; k < kLanes; ++k) consider(d2[k], i + k);
    }
    for (; i < to; ++i)
      consider(chord_distance::SegmentDistanceSquared(xs_[i], ys_[i], ax, ay, abx, aby, len2), i);
  };
  auto openGroup = [&](int g) {
    const int from = std::max(g * kGroup, (a + 1) / kRun);
    const int to = std::min(g * kGroup + kGroup - 1, (b - 1) / kRun);
    for (int r = from; r <= to; ++r)
      if (worthOpening(Bound(runs_[r], chord))) openRun(r);
  };
  const int firstGroup = (a + 1) / (kRun * kGroup), lastGroup = (b - 1) / (kRun * kGroup);
  groupBounds_.clear();
  int seed = firstGroup;
  for (int g = firstGroup; g <= lastGroup; ++g) {
    groupBounds_.push_back(Bound(groups_[g], chord));
    if (groupBounds_.back() > groupBounds_[seed - firstGroup]) seed = g;
  }
  if (worthOpening(groupBounds_[seed - firstGroup])) openGroup(seed);
  for (int g = firstGroup; g <= lastGroup; ++g)
    if (g != seed && worthOpening(groupBounds_[g - firstGroup])) openGroup(g);
  return bestIndex >= 0 && best >= tolerance ? bestIndex : -1;
}

int PolylineSimplifier::Farthest(int a, int b, float tolerance) {
  const auto it = std::lower_bound(
      memo_.begin(), memo_.end(), Measured{a, b, 0},
      [](const Measured& x, const Measured& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); });
  const int k = it != memo_.end() && it->a == a && it->b == b ? it->farthest
                                                              : FarthestBeyond(a, b, tolerance);
  nextMemo_.push_back({a, b, k});
  return k;
}

void PolylineSimplifier::SimplifyIndices(float tolerance, std::vector<int>& out) {
  out.clear();
  const int n = size();
  if (!finite_ || maxAbs_ > kLargestBoxed || !(tolerance > 0)) {
    // Outside what the box bounds cover: the plain simplification.
    flat_.clear();
    for (int i = 0; i < n; ++i) flat_.push_back(point(i));
    out = LineRenderer::SimplifyIndices(flat_, tolerance);
    return;
  }
  if (n <= 2) {
    for (int i = 0; i < n; ++i) out.push_back(i);
    return;
  }
  // Another tolerance keeps other points: nothing measured before is of use.
  if (tolerance != memoTolerance_) memo_.clear();
  memoTolerance_ = tolerance;
  nextMemo_.clear();
  out.push_back(0);
  out.push_back(n - 1);
  stack_.clear();
  stack_.push_back({0, n - 1});
  while (!stack_.empty()) {
    const auto [a, b] = stack_.back();
    stack_.pop_back();
    const int k = Farthest(a, b, tolerance);
    if (k < 0) continue;
    out.push_back(k);
    stack_.push_back({a, k});
    stack_.push_back({k, b});
  }
  std::sort(out.begin(), out.end());
  std::sort(nextMemo_.begin(), nextMemo_.end(), [](const Measured& x, const Measured& y) {
    return x.a < y.a || (x.a == y.a && x.b < y.b);
  });
  memo_.swap(nextMemo_);
}

}  // namespace platform
