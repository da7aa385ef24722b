#pragma once

#include <vector>

#include "platform/core/Vector2.h"

// The physical outline of a weapon line: the boundary loop of the line's baked strip, merged
// into one polygon by a non-zero union so that a stroke crossing itself gives its outer outline.
// Pure geometry on the line's local coordinates.
class WeaponOutline {
 public:
  // Integer units per local unit on the way into the clipper.
  static constexpr float kScale = 10000000.0f;
  // Local units per integer unit on the way back.
  static constexpr float kInverseScale = 0.0000001f;

  // The strip's boundary walked head to tail: outline point i is the start vertex of chained
  // boundary edge i, for as many points as the mesh has vertices. Indices that name no vertex
  // end the loop early instead of reading outside the mesh.
  static std::vector<platform::Vector2> Boundary(const std::vector<platform::Vector2>& vertices,
                                                 const std::vector<int>& triangles);

  // The union of the closed `outline` (shifted by `offset` into integer units) with the non-zero
  // fill rule, back in local units (the offset is not taken off again). The result is the first
  // outer polygon of the union; empty when the outline encloses no area or holds a point that
  // cannot be converted (not finite, or beyond the clipper's range).
  static std::vector<platform::Vector2> Union(const std::vector<platform::Vector2>& outline,
                                              platform::Vector2 offset);

  // Boundary, then Union.
  static std::vector<platform::Vector2> FromStrip(const std::vector<platform::Vector2>& vertices,
                                                  const std::vector<int>& triangles,
                                                  platform::Vector2 offset) {
    return Union(Boundary(vertices, triangles), offset);
  }
};
