#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Texture2D.h"

namespace platform {

class DrawContext;

// A picture drawn into a rectangle: a PNG image, or authored shape art (layers of rectangles,
// rounded rectangles, circles and polygons in a unit box from (-0.5, -0.5) to (0.5, 0.5)).
// Loaded by address: a ".png" file is an image, a JSON file is shape art:
//   { "layers": [ { "shape": "Polygon", "points": [[x, y], …], "color": "#RRGGBB",
//                   "outlineColor": "#…", "outlineWidth": 0.05, "cornerRadius": 0.2,
//                   "center": [x, y], "size": [w, h] } ], "aspect": w/h }
class Sprite {
 public:
  struct Layer {
    ShapeKind shape = ShapeKind::Rectangle;
    std::vector<Vector2> points;
    Vector2 center{0, 0};
    Vector2 size{1, 1};
    float cornerRadius = 0.1f;
    Color color = Color::White();
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // fraction of the box
  };

  std::string name;
  std::shared_ptr<const Texture2D> texture;
  std::vector<Layer> layers;
  // Width ÷ height of the picture (the image's, or the art's "aspect", 1 by default).
  float aspect = 1;

  // The sprite at `address` (cached); nullptr with one warning when missing or malformed.
  static std::shared_ptr<const Sprite> Load(std::string_view address);
  static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture2D> texture);
  // Shape art from its JSON; throws std::runtime_error on malformed data.
  static std::shared_ptr<Sprite> FromJson(const nlohmann::json& art);

  // Draws the picture stretched over the local rectangle, tinted.
  void Draw(DrawContext& context, Vector2 min, Vector2 max, Color tint) const;

  static void Reset();
};

}  // namespace platform
