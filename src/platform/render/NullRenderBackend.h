#pragma once

#include <vector>

#include "platform/render/RenderBackend.h"

namespace platform {

// A backend that draws nothing and records what it was asked to draw (headless runs, tests).
// Implemented: frame size, clears, clip changes, per-call triangle counts and bounds.
// Not implemented: pixels (ReadPixels returns an image of the clear colour).
class NullRenderBackend final : public RenderBackend {
 public:
  struct DrawCall {
    const Texture2D* texture = nullptr;
    int triangles = 0;
    Vector2 min, max;  // bounds of the vertices, target pixels
    Color firstColor;
  };

  void Begin(int width, int height) override;
  void Clear(Color color, const PixelRect& area) override;
  void SetClip(const std::optional<PixelRect>& clip) override { clip_ = clip; }
  void DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices,
                    std::span<const int> indices) override;
  void End() override { ++frames_; }
  Texture2D ReadPixels() override { return Texture2D(width_, height_, clearColor_); }

  int frames() const { return frames_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The draw calls of the current (or last) frame.
  const std::vector<DrawCall>& calls() const { return calls_; }
  int triangleCount() const;

 private:
  int width_ = 0, height_ = 0, frames_ = 0;
  Color clearColor_ = Color::Clear();
  std::optional<PixelRect> clip_;
  std::vector<DrawCall> calls_;
};

}  // namespace platform
