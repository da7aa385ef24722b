/*
 * Keeps a record of one frame's draw calls in place of rendering them. Begin sets the frame size
 * and empties the record, DrawGeometry appends to it, and the calls stay readable after End until
 * the next Begin.
 */
#include "platform/render/NullRenderBackend.h"

#include <algorithm>

namespace platform {

void NullRenderBackend::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  calls_.clear();
}

void NullRenderBackend::Clear(Color color, const PixelRect& area) {
  // Only a clear covering the whole frame sets the colour, since ReadPixels can return just one
  // uniform colour.
  if (area.x <= 0 && area.y <= 0 && area.width >= width_ && area.height >= height_)
    clearColor_ = color;
}

void NullRenderBackend::DrawGeometry(const Texture2D* texture,
                                     std::span<const RenderVertex> vertices,
                                     std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  DrawCall call;
  call.texture = texture;
  call.triangles = static_cast<int>(indices.size() / 3);
  // Starting from the first vertex keeps the origin out of the bounds unless a vertex lies there.
  call.min = call.max = vertices[0].position;
  call.firstColor = vertices[0].color;
  for (auto& v : vertices) {
    call.min = {std::min(call.min.x, v.position.x), std::min(call.min.y, v.position.y)};
    call.max = {std::max(call.max.x, v.position.x), std::max(call.max.y, v.position.y)};
  }
  calls_.push_back(call);
}

int NullRenderBackend::triangleCount() const {
  int n = 0;
  for (auto& c : calls_) n += c.triangles;
  return n;
}

}  // namespace platform
