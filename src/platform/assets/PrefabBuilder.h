#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class FieldLoadContext;

// Builds detached object trees from prefab JSON:
//   { "name", "active", "tag", "layer" (name or number), "position" [x,y(,z)], "rotation"
//   (degrees),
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

  // The tree Build makes, made a little at a time so that a large tree built ahead spreads over
  // several frames. Step does up to about `budget` units of work (an object and each of its
  // components are one unit each; a nested prefab is made whole, in a step of its own) and returns
  // true once the tree is whole. Errors throw LoadError as Build's do, after which the builder is
  // spent. `root` must outlive the builder.
  class Stepwise {
   public:
    Stepwise(const nlohmann::json& root, std::string file, NestedLoader nested);
    ~Stepwise();
    Stepwise(const Stepwise&) = delete;
    Stepwise& operator=(const Stepwise&) = delete;

    bool Step(int budget);
    bool done() const { return done_; }
    // The whole tree, once Step has returned true (null after it was taken).
    std::unique_ptr<GameObject> Take();

   private:
    // An object made, waiting for its children before it joins its parent.
    struct Open {
      std::unique_ptr<GameObject> object;
      const nlohmann::json* children;  // its "children" array, or null
      size_t next = 0;                 // the next child to make
    };
    int Begin(const nlohmann::json& node);

    const nlohmann::json* root_;
    NestedLoader nested_;
    std::unique_ptr<FieldLoadContext> ctx_;
    std::vector<Open> open_;
    std::unique_ptr<GameObject> result_;
    bool started_ = false;
    bool done_ = false;
  };
};

}  // namespace platform
