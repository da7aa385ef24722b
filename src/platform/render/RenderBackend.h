#pragma once

#include <optional>
#include <span>

#include "platform/core/Color.h"
#include "platform/render/RenderVertex.h"
#include "platform/render/Texture2D.h"

namespace platform {

// What a renderer needs from a graphics backend: clear, clip, draw coloured (optionally
// textured) triangles, read the pixels back. The SDL2 backend draws into a window or, with the
// software renderer, into memory; the null backend only counts what it was given.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Starts a frame on a target of `width` x `height` pixels.
  virtual void Begin(int width, int height) = 0;
  // Fills `area` with `color` (ignores the clip).
  virtual void Clear(Color color, const PixelRect& area) = 0;
  // Limits drawing to `clip` (nothing: the whole target).
  virtual void SetClip(const std::optional<PixelRect>& clip) = 0;
  // Draws triangles (three indices each) blended over the target; `texture` may be null.
  virtual void DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices,
                            std::span<const int> indices) = 0;
  // Finishes the frame.
  // Fills a simple polygon given in target pixels with one colour (blended), covering the pixels
  // whose centres lie inside, as its triangles would. Backends that cannot return false and the
  // caller draws triangles instead.
  virtual bool FillPolygon(std::span<const Vector2> /*pixels*/, Color /*color*/) { return false; }
  virtual void End() = 0;
  // The pixels of the last finished frame (empty when the backend keeps none).
  virtual Texture2D ReadPixels() = 0;
};

}  // namespace platform
