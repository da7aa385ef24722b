#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace platform {

// A bone of the set-up pose: local offset from its parent (skeleton units), rotation in degrees
// counter-clockwise, scale, and the length used for drawing and followers.
struct BoneData {
  std::string name;
  int parent = -1;  // index into SkeletonData::bones; -1 for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

// The drawing order entry that carries one attachment of a bone at a time.
struct SlotData {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  std::string attachment;  // the set-up attachment name ("" draws nothing)
};

// What a slot draws: a shape in the bone's space.
struct Attachment {
  enum class Shape { Box, Circle, Polygon };
  Shape shape = Shape::Box;
  Vector2 size{1, 1};            // box width and height
  float radius = 0.5f;           // circle
  std::vector<Vector2> points;   // polygon, counter-clockwise
  Vector2 offset;                // centre of box and circle, added to polygon points
  float rotation = 0;            // degrees, box only
  Color color = Color::White();  // multiplied with the slot colour
};

// Attachments by slot and attachment name.
struct Skin {
  std::string name;
  std::map<std::string, std::map<std::string, Attachment, std::less<>>, std::less<>> attachments;
  const Attachment* Find(std::string_view slot, std::string_view attachment) const;
};

// One key of a curve; `curve` shapes the segment from this key to the next.
struct CurveKey {
  enum class Curve { Linear, Stepped, Smooth };
  float time = 0;
  float x = 0, y = 0;  // rotation keys use x only
  Curve curve = Curve::Linear;
};

// Keys of one bone: rotation added to the set-up rotation, translation added to the set-up
// offset, scale multiplied with the set-up scale.
struct BoneTimeline {
  int bone = 0;
  std::vector<CurveKey> rotate, translate, scale;
};

// A named animation of the skeleton.
struct Animation {
  std::string name;
  float duration = 0;  // seconds
  std::vector<BoneTimeline> bones;
};

// Skeleton data read from JSON: bones (parents first), slots in drawing order, skins and
// animations. Units are world units after the optional top-level "scale".
//   { "scale": 1, "bones": [{"name","parent","x","y","rotation","scaleX","scaleY","length"}],
//     "slots": [{"name","bone","color","attachment"}],
//     "skins": {"default": {slot: {attachment: {"shape": "box"|"circle"|"polygon", "size",
//               "radius", "points", "offset", "rotation", "color"}}}},
//     "animations": {name: {"duration", "bones": {bone: {"rotate": [{"time","value","curve"}],
//                    "translate": [{"time","x","y","curve"}], "scale": [...]}}}} }
class SkeletonData {
 public:
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;  // the one named "default" is the fallback of every other
  std::vector<Animation> animations;

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;
  const Skin* defaultSkin() const { return FindSkin("default"); }

  // Throws LoadError naming `file` and the JSON path on bad data.
  static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& j, const std::string& file);
};

}  // namespace platform
