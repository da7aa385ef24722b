#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

// The UI polyline graphic: a list of points in its local canvas units, drawn `lineThickness`
// units wide in `color` while the component is enabled. Takes no pointer hits by default.
// Optional looks: round ends, a darker edge of `edgeWidth` units along both sides of the line, a
// taper that narrows both ends (over `taperLength` units) to `taper` of the width, and a bar
// across the line where it passes nearest `crossAt` (when it passes within `crossLength`).
class UILineRenderer : public Graphic {
 public:
  std::vector<Vector2> points;
  float lineThickness = 10.0f;
  bool roundEnds = false;
  Color edgeColor = Color::Clear();
  float edgeWidth = 0.0f;
  // 1 keeps the width to the ends; smaller values narrow them.
  float taper = 1.0f;
  float taperLength = 60.0f;
  bool showCross = false;
  Vector2 crossAt;
  float crossLength = 40.0f;
  Color crossColor = Color::Black();

  UILineRenderer() { raycastTarget = false; }

  void SetPoints(std::vector<Vector2> pts) { points = std::move(pts); }
  const std::vector<Vector2>& Points() const { return points; }

  void DrawGraphic(DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v.Field("points", points);
    v.Field("lineThickness", lineThickness);
    v.Field("roundEnds", roundEnds);
    v.Field("edgeColor", edgeColor);
    v.Field("edgeWidth", edgeWidth);
    v.Field("taper", taper);
    v.Field("taperLength", taperLength);
    v.Field("showCross", showCross);
    v.Field("crossAt", crossAt);
    v.Field("crossLength", crossLength);
    v.Field("crossColor", crossColor);
  }

 private:
  void DrawLine(DrawContext& context, float width, Color c) const;
  void DrawEdges(DrawContext& context) const;
  void DrawCross(DrawContext& context) const;
};

}  // namespace platform
