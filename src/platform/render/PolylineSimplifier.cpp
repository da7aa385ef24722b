#include "platform/render/PolylineSimplifier.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ChordDistance.h"
#include "platform/render/LineRenderer.h"

namespace platform {

namespace {

// Beyond this magnitude the single-precision distances may overflow; such lines take the plain
// simplification.
constexpr float kLargestBoxed = 1.0e15f;
// Ranges this short are measured point by point: a box test would cost as much.
constexpr int kPlainRange = 48;

double SegmentDistanceSquared(double px, double py, double ax, double ay, double abx, double aby,
                              double inverseLen2) {
  const double t = std::clamp(((px - ax) * abx + (py - ay) * aby) * inverseLen2, 0.0, 1.0);
  const double dx = px - (ax + abx * t), dy = py - (ay + aby * t);
  return dx * dx + dy * dy;
}

}  // namespace

void PolylineSimplifier::Clear() {
  xs_.clear();
  ys_.clear();
  runs_.clear();
  groups_.clear();
  maxAbs_ = 0;
  slack_ = 0;
  finite_ = true;
}

void PolylineSimplifier::Add(Vector2 p) {
  const int i = size();
  xs_.push_back(p.x);
  ys_.push_back(p.y);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite_ = false;
  maxAbs_ = std::max({maxAbs_, std::fabs(p.x), std::fabs(p.y)});
  slack_ = 1.0e-4 * static_cast<double>(maxAbs_) + 1.0e-37;
  if (i % kRun == 0) runs_.push_back({p.x, p.y, p.x, p.y});
  if (i % (kRun * kGroup) == 0) groups_.push_back({p.x, p.y, p.x, p.y});
  for (Box* box : {&runs_.back(), &groups_.back()}) {
    box->minX = std::min(box->minX, p.x);
    box->minY = std::min(box->minY, p.y);
    box->maxX = std::max(box->maxX, p.x);
    box->maxY = std::max(box->maxY, p.y);
  }
}

double PolylineSimplifier::Bound(const Box& box, const Chord& chord) const {
  // The distance to a segment is convex, so over a box it is largest at a corner. The slack
  // covers the rounding of the single-precision measure the points are compared by: each of its
  // steps errs by a few units in the last place of the coordinates.
  auto d2 = [&](double x, double y) {
    return SegmentDistanceSquared(x, y, chord.ax, chord.ay, chord.abx, chord.aby,
                                  chord.inverseLen2);
  };
  const double corners = std::max(std::max(d2(box.minX, box.minY), d2(box.maxX, box.minY)),
                                  std::max(d2(box.minX, box.maxY), d2(box.maxX, box.maxY)));
  return std::sqrt(corners) + slack_;
}

int PolylineSimplifier::FarthestBeyond(int a, int b, float tolerance) {
  const float ax = xs_[a], ay = ys_[a];
  const float abx = xs_[b] - ax, aby = ys_[b] - ay;
  const float len2 = abx * abx + aby * aby;
  if (b - a - 1 <= kPlainRange) {
    chord_distance::Farthest farthest;
    using chord_distance::SegmentDistanceSquared;
    for (int i = a + 1; i < b; ++i)
      farthest.Offer(SegmentDistanceSquared(xs_[i], ys_[i], ax, ay, abx, aby, len2), i);
    return farthest.index >= 0 && std::sqrt(farthest.worstSquared) >= tolerance ? farthest.index
                                                                                : -1;
  }
  // The answer is the first point of the largest rounded distance (as Farthest picks it). Boxes
  // are opened largest bound first; a box whose bound (with a margin for the root's rounding)
  // is below the tolerance or below the best distance found holds no point that could be the
  // answer, and once the largest remaining bound is, the search is over.
  Chord chord{ax, ay, double(xs_[b]) - ax, double(ys_[b]) - ay, 0};
  const double chordLen2 = chord.abx * chord.abx + chord.aby * chord.aby;
  chord.inverseLen2 = chordLen2 > 0 ? 1.0 / chordLen2 : 0.0;
  constexpr double kRootMargin = 1.0 + 1.0e-6;
  float best = 0;
  int bestIndex = -1;
  auto worthOpening = [&](double bound) {
    return bound * kRootMargin >= tolerance && bound * kRootMargin >= best;
  };
  heap_.clear();
  const int firstGroup = (a + 1) / (kRun * kGroup), lastGroup = (b - 1) / (kRun * kGroup);
  for (int g = firstGroup; g <= lastGroup; ++g) {
    const double bound = Bound(groups_[g], chord);
    if (worthOpening(bound)) heap_.push_back({bound, g, true});
  }
  std::make_heap(heap_.begin(), heap_.end());
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end());
    const Unit unit = heap_.back();
    heap_.pop_back();
    if (!worthOpening(unit.bound)) break;
    if (unit.group) {
      const int from = std::max(unit.index * kGroup, (a + 1) / kRun);
      const int to = std::min(unit.index * kGroup + kGroup - 1, (b - 1) / kRun);
      for (int r = from; r <= to; ++r) {
        const double bound = Bound(runs_[r], chord);
        if (!worthOpening(bound)) continue;
        heap_.push_back({bound, r, false});
        std::push_heap(heap_.begin(), heap_.end());
      }
      continue;
    }
    const int from = std::max(unit.index * kRun, a + 1);
    const int to = std::min(unit.index * kRun + kRun, b);
    for (int i = from; i < to; ++i) {
      const float d2 =
          chord_distance::SegmentDistanceSquared(xs_[i], ys_[i], ax, ay, abx, aby, len2);
      if (!(d2 > 0)) continue;
      const float d = std::sqrt(d2);
      if (d > best || (d == best && i < bestIndex)) {
        best = d;
        bestIndex = i;
      }
    }
  }
  return bestIndex >= 0 && best >= tolerance ? bestIndex : -1;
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
  keep_.assign(static_cast<size_t>(n), 0);
  keep_[0] = keep_[n - 1] = 1;
  stack_.clear();
  stack_.push_back({0, n - 1});
  while (!stack_.empty()) {
    const auto [a, b] = stack_.back();
    stack_.pop_back();
    const int k = FarthestBeyond(a, b, tolerance);
    if (k < 0) continue;
    keep_[k] = 1;
    stack_.push_back({a, k});
    stack_.push_back({k, b});
  }
  for (int i = 0; i < n; ++i)
    if (keep_[i]) out.push_back(i);
}

}  // namespace platform
