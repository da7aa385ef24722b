/*
 * Picks the picture to draw, works out its rectangle around the pivot and leaves the drawing to
 * Sprite.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/render/DrawContext.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(SpriteRenderer);

std::shared_ptr<const Sprite> SpriteRenderer::currentSprite() {
  // Loads only when the address changes. An empty reference leaves a picture given to SetSprite in
  // place.
  if (!sprite.empty() && loaded_ != sprite.address()) {
    sprite_ = Sprite::Load(sprite.address());
    loaded_ = sprite.address();
  }
  return sprite_;
}

void SpriteRenderer::Draw(DrawContext& context) {
  auto picture = currentSprite();
  if (!picture) return;
  Vector2 s = size;
  // One side at or below zero replaces both: a 200 x 100 image at 100 pixels per unit becomes 2 x
  // 1.
  if (s.x <= 0 || s.y <= 0) {
    if (picture->texture)
      s = Vector2(picture->texture->width(), picture->texture->height()) / pixelsPerUnit;
    else
      s = {picture->aspect, 1};
  }
  Vector2 min{-pivot.x * s.x, -pivot.y * s.y};
  Vector2 max = min + s;
  if (flipX) std::swap(min.x, max.x);
  if (flipY) std::swap(min.y, max.y);
  picture->Draw(context, min, max, color);
}

}  // namespace platform
