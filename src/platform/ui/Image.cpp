/*
 * Draws a UI image as a sprite when there is one and otherwise as a flat shape with an optional
 * outline. The sprite is loaded on first use, and SetSprite swaps in a picture that lasts until
 * the field gets another non-empty address. Drawing needs a rectangle of positive size.
 */
#include "platform/ui/Image.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/render/DrawContext.h"

PLATFORM_ENUM_NAMES(platform::ImageShape, "Rectangle", "RoundedRectangle", "Circle");

namespace platform {

PLATFORM_REGISTER_COMPONENT(Image);

std::shared_ptr<const Sprite> Image::currentSprite() {
  // The address is remembered whatever Load returned, so a null result is not retried on every
  // draw.
  if (!sprite.empty() && loaded_ != sprite.address()) {
    sprite_ = Sprite::Load(sprite.address());
    loaded_ = sprite.address();
  }
  return sprite_;
}

void Image::SetSprite(std::shared_ptr<const Sprite> picture) {
  sprite_ = std::move(picture);
  loaded_ = sprite.address();  // the address no longer overrides what code set
}

void Image::DrawGraphic(DrawContext& context) {
  const UIRect r = rect();
  if (r.width <= 0 || r.height <= 0) return;
  if (auto picture = currentSprite()) {
    Vector2 min = r.min(), max = r.max();
    if (preserveAspect && picture->aspect > 0) {
      const float boxAspect = r.width / r.height;
      Vector2 size = r.size();
      // A picture of aspect 1 in a 200 by 100 box becomes 100 by 100, and one of aspect 4 becomes
      // 200 by 50.
      if (boxAspect > picture->aspect)
        size.x = r.height * picture->aspect;
      else
        size.y = r.width / picture->aspect;
      min = r.center() - size * 0.5f;
      max = r.center() + size * 0.5f;
    }
    picture->Draw(context, min, max, color);
    return;
  }
  switch (shape) {
    case ImageShape::Rectangle:
      context.FillRect(r.min(), r.max(), color);
      if (outlineWidth > 0) context.StrokeRect(r.min(), r.max(), outlineWidth, outlineColor);
      break;
    case ImageShape::RoundedRectangle:
      context.FillRoundedRect(r.min(), r.max(), cornerRadius, color);
      if (outlineWidth > 0)
        context.StrokeRoundedRect(r.min(), r.max(), cornerRadius, outlineWidth, outlineColor);
      break;
    case ImageShape::Circle: {
      const float radius = 0.5f * std::min(r.width, r.height);
      context.FillCircle(r.center(), radius, color);
      if (outlineWidth > 0) context.StrokeCircle(r.center(), radius, outlineWidth, outlineColor);
      break;
    }
  }
}

}  // namespace platform
