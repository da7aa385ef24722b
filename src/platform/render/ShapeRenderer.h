#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class ShapeKind { Rectangle, RoundedRectangle, Circle, Polygon };

// Authored art drawn from a shape: a rectangle, rounded rectangle or circle of `size` centred
// on the object (a circle's diameter is size.x), or a polygon of `points`; filled and/or outlined.
class ShapeRenderer : public Renderer {
 public:
  ShapeKind shape = ShapeKind::Rectangle;
  // World units before the object's scale.
  Vector2 size{1, 1};
  float cornerRadius = 0.1f;
  std::vector<Vector2> points;
  bool filled = true;
  Color color = Color::White();
  Color outlineColor = Color::Black();
  // 0 draws no outline.
  float outlineWidth = 0.0f;

  void Draw(DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v.Field("shape", shape);
    v.Field("size", size);
    v.Field("cornerRadius", cornerRadius);
    v.Field("points", points);
    v.Field("filled", filled);
    v.Field("color", color);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineWidth", outlineWidth);
  }
};

}  // namespace platform
