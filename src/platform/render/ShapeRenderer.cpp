/*
 * Draws one shape around the object's own origin, the fill first so that the outline lies on top
 * of it.
 */
#include "platform/render/ShapeRenderer.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/render/DrawContext.h"

PLATFORM_ENUM_NAMES(platform::ShapeKind, "Rectangle", "RoundedRectangle", "Circle", "Polygon");

namespace platform {

PLATFORM_REGISTER_COMPONENT(ShapeRenderer);

void ShapeRenderer::Draw(DrawContext& context) {
  const Vector2 half = size * 0.5f;
  switch (shape) {
    case ShapeKind::Rectangle:
      if (filled) context.FillRect(-half, half, color);
      if (outlineWidth > 0) context.StrokeRect(-half, half, outlineWidth, outlineColor);
      break;
    case ShapeKind::RoundedRectangle:
      if (filled) context.FillRoundedRect(-half, half, cornerRadius, color);
      if (outlineWidth > 0)
        context.StrokeRoundedRect(-half, half, cornerRadius, outlineWidth, outlineColor);
      break;
    // The radius is half of size.x and size.y plays no part: a size of (2, 1) gives radius 1.
    case ShapeKind::Circle:
      if (filled) context.FillCircle({0, 0}, half.x, color);
      if (outlineWidth > 0) context.StrokeCircle({0, 0}, half.x, outlineWidth, outlineColor);
      break;
    // The points are used as they stand, in local units; neither `size` nor `cornerRadius` affects
    // them.
    case ShapeKind::Polygon:
      if (filled) context.FillPolygon(points, color);
      if (outlineWidth > 0) context.StrokePolyline(points, outlineWidth, outlineColor, true);
      break;
  }
}

}  // namespace platform
