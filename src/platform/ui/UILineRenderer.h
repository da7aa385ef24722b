#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

// The UI polyline graphic: a list of points in its local canvas units, drawn `lineThickness`
// units wide in `color` while the component is enabled. Takes no pointer hits by default.
class UILineRenderer : public Graphic {
 public:
  std::vector<Vector2> points;
  float lineThickness = 10.0f;

  UILineRenderer() { raycastTarget = false; }

  void SetPoints(std::vector<Vector2> pts) { points = std::move(pts); }
  const std::vector<Vector2>& Points() const { return points; }

  void DrawGraphic(DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v.Field("points", points);
    v.Field("lineThickness", lineThickness);
  }
};

}  // namespace platform
