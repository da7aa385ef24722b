/*
 * Turns an address into a shared picture and draws it into a rectangle. Loading resolves the
 * address, picks the JSON or the image path by file extension, and keeps the outcome in a cache
 * shared by the whole program, failures included. Parsing helpers report bad data by throwing, and
 * the loader turns that into a warning and a null sprite. Drawing either hands the texture over or
 * scales each shape layer from the unit box to the target rectangle.
 */
#include "platform/render/Sprite.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"
#include "platform/render/DrawContext.h"
#include "platform/render/TextureCache.h"

namespace platform {

namespace {

// The transparent comparator std::less<> lets Load search with a string_view without building a
// string. A null value is a valid entry and marks an address that failed to load.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
  return cache;
}

void ResetSprites() { Sprite::Reset(); }

Vector2 ReadVec(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2) throw std::runtime_error("expected [x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

// Takes a hex string or an array of three or four numbers, with alpha 1 when there are three. A
// string that FromHex rejects falls through to the throw at the end.
Color ReadColor(const nlohmann::json& j) {
  if (j.is_string())
    if (auto c = Color::FromHex(j.get<std::string>())) return *c;
  if (j.is_array() && (j.size() == 3 || j.size() == 4))
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
            j.size() == 4 ? j[3].get<float>() : 1.0f};
  throw std::runtime_error("expected a colour");
}

ShapeKind ReadShape(const std::string& s) {
  if (s == "Rectangle") return ShapeKind::Rectangle;
  if (s == "RoundedRectangle") return ShapeKind::RoundedRectangle;
  if (s == "Circle") return ShapeKind::Circle;
  if (s == "Polygon") return ShapeKind::Polygon;
  throw std::runtime_error("unknown shape '" + s + "'");
}

}  // namespace

PLATFORM_STATIC_RESET(ResetSprites);

std::shared_ptr<Sprite> Sprite::FromJson(const nlohmann::json& art) {
  auto sprite = std::make_shared<Sprite>();
  if (!art.is_object()) throw std::runtime_error("shape art must be an object");
  sprite->aspect = art.value("aspect", 1.0f);
  // Art without "layers" is read as its own single layer, so {"shape": "Circle"} works without a
  // wrapper. The array is a named local because `layers` may refer to it throughout the loop.
  const nlohmann::json single = nlohmann::json::array({art});
  const nlohmann::json& layers = art.contains("layers") ? art["layers"] : single;
  if (!layers.is_array()) throw std::runtime_error("'layers' must be an array");
  for (auto& l : layers) {
    Layer layer;
    if (l.contains("shape")) layer.shape = ReadShape(l["shape"].get<std::string>());
    if (l.contains("points"))
      for (auto& p : l["points"]) layer.points.push_back(ReadVec(p));
    if (l.contains("center")) layer.center = ReadVec(l["center"]);
    if (l.contains("size")) layer.size = ReadVec(l["size"]);
    // Keys that are absent keep the defaults of Layer, here a radius of 0.1.
    layer.cornerRadius = l.value("cornerRadius", layer.cornerRadius);
    if (l.contains("color")) layer.color = ReadColor(l["color"]);
    if (l.contains("outlineColor")) layer.outlineColor = ReadColor(l["outlineColor"]);
    layer.outlineWidth = l.value("outlineWidth", 0.0f);
    sprite->layers.push_back(std::move(layer));
  }
  return sprite;
}

// A null texture or one of zero height keeps the aspect of 1, which also avoids a division by
// zero. The size is read before the pointer is moved away.
std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture2D> texture) {
  auto sprite = std::make_shared<Sprite>();
  if (texture && texture->height() > 0)
    sprite->aspect = float(texture->width()) / texture->height();
  sprite->texture = std::move(texture);
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view address) {
  if (address.empty()) return nullptr;
  auto& cache = Cache();
  // A hit may be null: the address failed before, and it is neither read nor warned about again.
  if (auto it = cache.find(address); it != cache.end()) return it->second;
  std::shared_ptr<const Sprite> sprite;
  auto& store = AssetStore::Instance();
  if (auto file = store.Resolve(address)) {
    std::string ext = file->extension().string();
    // Lower case makes ".JSON" match too; the cast to unsigned char is needed because std::tolower
    // is undefined for negative char values.
    for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    try {
      if (ext == ".json") {
        auto s = FromJson(*store.LoadJson(address));
        s->name = std::string(address);
        sprite = s;
      } else if (auto texture = TextureCache::Load(address)) {
        // FromTexture creates a non-const Sprite and returns it as const, so casting that away to
        // set the name is well defined. It happens before the sprite is cached or returned to a
        // caller.
        auto s = std::const_pointer_cast<Sprite>(FromTexture(texture));
        s->name = std::string(address);
        sprite = s;
      }
    } catch (const std::exception& e) {
      Debug::LogWarning("sprite '" + std::string(address) + "': " + e.what());
    }
  } else {
    Debug::LogWarning("no sprite at address '" + std::string(address) + "'");
  }
  // Stored even when null, so a failed address is not tried again until Reset empties the cache.
  cache.emplace(std::string(address), sprite);
  return sprite;
}

void Sprite::Draw(DrawContext& context, Vector2 min, Vector2 max, Color tint) const {
  if (texture) {
    context.DrawTexture(*texture, min, max, tint);
    return;
  }
  const Vector2 size = max - min, mid = (min + max) * 0.5f;
  // Outline widths and corner radii scale with the shorter side, so they stay even when the box is
  // stretched. In a 200 x 100 rectangle the unit is 100, and an outlineWidth of 0.05 becomes 5.
  const float unit = std::min(size.x, size.y);
  // Unit box to target rectangle: with min (0, 0) and max (200, 100), the point (0.5, -0.5) lands
  // on (200, 0).
  auto map = [&](Vector2 p) { return Vector2{mid.x + p.x * size.x, mid.y + p.y * size.y}; };
  auto mul = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; };
  for (const auto& l : layers) {
    const Vector2 c = map(l.center);
    const Vector2 half{l.size.x * size.x * 0.5f, l.size.y * size.y * 0.5f};
    const float outline = l.outlineWidth * unit;
    switch (l.shape) {
      case ShapeKind::Rectangle:
        context.FillRect(c - half, c + half, mul(l.color));
        if (outline > 0) context.StrokeRect(c - half, c + half, outline, mul(l.outlineColor));
        break;
      case ShapeKind::RoundedRectangle:
        context.FillRoundedRect(c - half, c + half, l.cornerRadius * unit, mul(l.color));
        if (outline > 0)
          context.StrokeRoundedRect(c - half, c + half, l.cornerRadius * unit, outline,
                                    mul(l.outlineColor));
        break;
      case ShapeKind::Circle:
        // The smaller half extent keeps the circle round and inside its layer's box when the two
        // sides differ.
        context.FillCircle(c, std::min(half.x, half.y), mul(l.color));
        if (outline > 0)
          context.StrokeCircle(c, std::min(half.x, half.y), outline, mul(l.outlineColor));
        break;
      // Polygon points are mapped straight from the unit box; the layer's center and size are not
      // applied to them.
      case ShapeKind::Polygon: {
        std::vector<Vector2> pts;
        for (auto p : l.points) pts.push_back(map(p));
        context.FillPolygon(pts, mul(l.color));
        if (outline > 0) context.StrokePolyline(pts, outline, mul(l.outlineColor), true);
        break;
      }
    }
  }
}

// Sprites still held elsewhere stay alive through their shared pointers; only the cache lets go.
void Sprite::Reset() { Cache().clear(); }

}  // namespace platform
