#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetReference.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };

// A UI picture filling its rectangle: a sprite (PNG or shape art) tinted by `color`, or,
// without one, a flat shape of that colour with an optional outline.
class Image : public Graphic {
 public:
  AssetReference sprite;
  ImageShape shape = ImageShape::Rectangle;
  // Canvas units.
  float cornerRadius = 16.0f;
  Color outlineColor = Color::Black();
  // Canvas units; 0 draws no outline.
  float outlineWidth = 0.0f;
  // Keeps the sprite's aspect, centred in the rectangle.
  bool preserveAspect = false;

  // The picture shown (nullptr: the flat shape). Setting it from code overrides `sprite`.
  std::shared_ptr<const Sprite> currentSprite();
  void SetSprite(std::shared_ptr<const Sprite> picture);

  void DrawGraphic(DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("shape", shape);
    v.Field("cornerRadius", cornerRadius);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineWidth", outlineWidth);
    v.Field("preserveAspect", preserveAspect);
  }

 private:
  std::shared_ptr<const Sprite> sprite_;
  std::string loaded_;
};

}  // namespace platform
