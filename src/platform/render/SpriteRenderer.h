#pragma once

#include <memory>

#include "platform/assets/AssetReference.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

// A picture (a PNG or shape art by address, see Sprite) drawn centred on its pivot, tinted by
// `color`.
class SpriteRenderer : public Renderer {
 public:
  AssetReference sprite;
  Color color = Color::White();
  // World units; (0, 0) takes an image's size at `pixelsPerUnit` (1 unit high for shape art).
  Vector2 size{0, 0};
  float pixelsPerUnit = 100.0f;
  // Fractions of the size, from the bottom-left; the centre by default.
  Vector2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;

  // A picture set from code instead of by address.
  void SetSprite(std::shared_ptr<const Sprite> picture) { sprite_ = std::move(picture); }
  std::shared_ptr<const Sprite> currentSprite();

  void Draw(DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("size", size);
    v.Field("pixelsPerUnit", pixelsPerUnit);
    v.Field("pivot", pivot);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
  }

 private:
  std::shared_ptr<const Sprite> sprite_;
  std::string loaded_;
};

}  // namespace platform
