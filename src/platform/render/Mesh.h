#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {

// A triangle mesh: vertex positions, optional per-vertex colours and texture coordinates, and
// three vertex indices per triangle.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<Color> colors;
  std::vector<Vector2> uv;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  void Clear() {
    vertices.clear();
    triangles.clear();
    colors.clear();
    uv.clear();
  }
};

}  // namespace platform
