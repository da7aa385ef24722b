#include "platform/ui/UILineRenderer.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/render/DrawContext.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(UILineRenderer);

void UILineRenderer::DrawGraphic(DrawContext& context) {
  if (points.size() < 2) return;
  context.StrokePolyline(points, lineThickness, color, false);
}

}  // namespace platform
