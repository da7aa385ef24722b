#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector2.h"

namespace platform {

// Splits a closed outline (concave, self-touching or self-crossing) into convex pieces of 3 to
// 8 vertices, counter-clockwise, that together cover the outline's non-zero-winding area. The
// outline is cleaned first (non-finite, repeated and collinear points dropped), triangulated
// with the GLU tessellator, and neighbouring triangles are merged while the result stays convex.
class PolygonSplitter {
 public:
  static constexpr int kMaxVertices = 8;

  struct Result {
    std::vector<std::vector<Vector2>> pieces;
    // Why no pieces came out ("" when there are some).
    std::string problem;
  };

  static Result Split(const std::vector<Vector2>& path);
  // Opens the tessellator's library and splits one small outline on a background thread, once
  // per process; returns at once. Opening the library maps and relocates three of them (most of
  // a millisecond), so the first outline split in a frame would pay it. Changes no result:
  // each thread has its own tessellator and buffers.
  static void PrepareAhead();
  // The outline without non-finite, repeated (also first = last) and collinear points.
  static std::vector<Vector2> Clean(const std::vector<Vector2>& path);
};

}  // namespace platform
