#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

// A polyline drawn as a strip of `startWidth` .. `endWidth` world units, coloured from
// `startColor` to `endColor` along its length. Points are world positions when
// `useWorldSpace`, else local to the object.
class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;
  // Extra vertices rounding the ends and the corners (0: none).
  int numCapVertices = 0;
  int numCornerVertices = 0;
  // The material's name (the drawing is flat colour whatever it names).
  std::string material;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : count); }
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { positions = points; }
  void SetPositions(const std::vector<Vector2>& points);
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color color) { startColor = endColor = color; }

  // Drops points whose removal moves the line by less than `tolerance` (Ramer-Douglas-Peucker
  // in x, y); the first and last points stay.
  void Simplify(float tolerance);
  // The line as a triangle strip in the coordinates of `positions` (the transform is not
  // applied): two vertices per point, at plus and minus half the width along the point's normal,
  // and two triangles per segment, all counter-clockwise.
  void BakeMesh(Mesh& mesh) const;

  // Indices of the points Ramer-Douglas-Peucker keeps, in order.
  static std::vector<int> SimplifyIndices(const std::vector<Vector2>& points, float tolerance);

  void Draw(DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v.Field("positions", positions);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
    v.Field("numCapVertices", numCapVertices);
    v.Field("numCornerVertices", numCornerVertices);
    v.Field("material", material);
  }
};

}  // namespace platform
