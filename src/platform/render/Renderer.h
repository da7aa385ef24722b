#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {

class Camera;
class DrawContext;

// Base of everything a camera draws in the world: sprites, shapes, lines, particles, canvases and
// skeletons. A camera draws the enabled renderers of the layers it sees, back to front by
// sorting layer, order inside the layer, then distance (larger z first).
class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Draws the renderer; the context's transform is already the object's local-to-world matrix.
  virtual void Draw(DrawContext& context) = 0;
  // Whether `camera` draws this renderer at all (after layer culling). Canvases bound to one
  // camera answer for that camera only.
  virtual bool IsDrawnBy(const Camera& /*camera*/) const { return true; }

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
  }
};

}  // namespace platform
