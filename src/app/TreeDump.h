#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

// The active object tree as a designer or a test needs it to find things to tap: one JSON
// object per active object under the scene's root canvases and under the given level roots,
// depth first, with `path`, `components` (type names), `text` (texts only), `interactable`
// (buttons only) and `screen` (the centre in reference coordinates, 720 x 1280, y down).
class TreeDump {
 public:
  static std::vector<nlohmann::ordered_json> Lines(
      const platform::Scene& scene, const std::vector<platform::GameObject*>& levelRoots);
  // The entry of one object.
  static nlohmann::ordered_json Entry(const platform::GameObject& object);
};

}  // namespace app
