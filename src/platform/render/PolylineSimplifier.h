#pragma once

#include <utility>
#include <vector>

#include "platform/core/Vector2.h"

namespace platform {

// A polyline grown one point at a time, simplified on demand to exactly the points
// LineRenderer::SimplifyIndices keeps for it. Each added point also widens the bounding box of
// its run of 8 points and of its group of 8 runs; the simplification measures a run's points
// against a chord only when the box's farthest corner could reach both the tolerance and the
// farthest point found so far, so long straight stretches cost one box test instead of a test per
// point. Adding is constant time; the buffers are kept across Clear, so a reused simplifier
// allocates nothing once it has held its longest line.
//
// Points are only ever appended, so the farthest point of a range the last simplification
// measured is still its farthest point: each simplification at the same tolerance takes those
// from the last one and measures only the ranges that are new (those reaching the points added
// since). Simplifying as the line grows leaves little for the last call.
class PolylineSimplifier {
 public:
  // Forgets the points (keeps the buffers).
  void Clear();
  void Add(Vector2 p);
  int size() const { return static_cast<int>(xs_.size()); }
  Vector2 point(int i) const { return {xs_[static_cast<size_t>(i)], ys_[static_cast<size_t>(i)]}; }

  // Indices of the points Ramer-Douglas-Peucker keeps at `tolerance`, in order, into `out`: the
  // same as LineRenderer::SimplifyIndices of these points.
  void SimplifyIndices(float tolerance, std::vector<int>& out);

 private:
  struct Box {
    float minX, minY, maxX, maxY;
  };
  static constexpr int kRun = 8;
  static constexpr int kGroup = 8;

  // The first farthest interior point of (a, b) when it is at least `tolerance` away, else -1.
  int FarthestBeyond(int a, int b, float tolerance);
  struct Chord {
    float ax, ay, abx, aby, inverseLen2;
  };
  // A bound on the distance of every point in `box` from the chord, as the points are measured.
  float Bound(const Box& box, const Chord& chord) const;

  std::vector<float> xs_, ys_;
  std::vector<Box> runs_, groups_;
  // Largest magnitude of any coordinate; sets the rounding slack of the box bounds.
  float maxAbs_ = 0;
  float slack_ = 0;
  bool finite_ = true;

  // The ranges the last simplification measured, sorted, with their farthest point (or -1),
  // for `memoTolerance_`; and the ones this simplification measures.
  struct Measured {
    int a, b, farthest;
  };
  std::vector<Measured> memo_, nextMemo_;
  float memoTolerance_ = 0;
  // The farthest point of (a, b) beyond the tolerance, from the last simplification if it
  // measured that range.
  int Farthest(int a, int b, float tolerance);

  std::vector<std::pair<int, int>> stack_;
  std::vector<float> groupBounds_;
  std::vector<Vector2> flat_;
};

}  // namespace platform
