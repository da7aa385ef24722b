#pragma once

#include <algorithm>
#include <cmath>

namespace platform::chord_distance {

// The squared distance from (px, py) to the segment from a along ab (len2 = |ab|^2), in single
// precision. Every simplification of a line measures its points with exactly these operations, so
// that they keep the same points.
inline float SegmentDistanceSquared(float px, float py, float ax, float ay, float abx, float aby,
                                    float len2) {
  const float dx0 = px - ax, dy0 = py - ay;
  if (len2 <= 0) return dx0 * dx0 + dy0 * dy0;
  const float t = std::clamp((dx0 * abx + dy0 * aby) / len2, 0.0f, 1.0f);
  const float dx = px - (ax + abx * t), dy = py - (ay + aby * t);
  return dx * dx + dy * dy;
}

// The first point farthest from a chord, picked as comparing rounded distances would pick it,
// but from squared distances: the rounded root is monotonic, so a larger square can tie in
// distance only when it is within a few units in the last place, and only then are roots taken.
struct Farthest {
  float worstSquared = 0;  // its root is the farthest distance so far
  int index = -1;

  void Offer(float d2, int i) {
    if (!(d2 > worstSquared)) return;
    if (d2 > worstSquared * (1.0f + 0x1p-16f) || std::sqrt(d2) > std::sqrt(worstSquared)) index = i;
    worstSquared = d2;
  }
};

}  // namespace platform::chord_distance
