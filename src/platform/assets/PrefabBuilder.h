#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class GameObject;

// Builds detached object trees from prefab JSON:
//   { "name", "active", "tag", "layer" (name or number), "position" [x,y(,z)], "rotation" (degrees),
//     "scale" [x,y(,z)], "components": [{"type": T, "enabled": b, fields…}], "children": [...],
//     "prefab": "address" (this node is an instance of another prefab; the keys above override) }
// Object references are paths relative to the prefab's root. Any error throws LoadError naming the
// file and the JSON path; nothing half-built survives.
class PrefabBuilder {
 public:
  using NestedLoader = std::function<std::unique_ptr<GameObject>(const std::string& address)>;

  static std::unique_ptr<GameObject> Build(const nlohmann::json& root, const std::string& file,
                                           const NestedLoader& nested);
  // A scene file: { "roots": [ object, … ] }; built under one holder object whose children are
  // the roots (references are paths from the holder, i.e. starting with a root's name).
  static std::unique_ptr<GameObject> BuildScene(const nlohmann::json& scene,
                                                const std::string& file,
                                                const NestedLoader& nested);
};

}  // namespace platform
