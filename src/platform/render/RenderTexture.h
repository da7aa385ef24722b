#pragma once

#include "platform/render/Texture2D.h"

namespace platform {

// An off-screen target a camera renders into: 8-bit RGBA colour with a depth buffer of `depth`
// bits (drawing is 2D and back to front, so depth is recorded but not needed).
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth = 24)
      : width_(width), height_(height), depth_(depth) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  // The pixels of the last render (empty before the first).
  const Texture2D& texture() const { return texture_; }
  Texture2D& mutableTexture() { return texture_; }
  // A copy of the rectangle (x, y from the top-left) of the last render.
  Texture2D ReadPixels(int x, int y, int width, int height) const {
    return texture_.Crop(x, y, width, height);
  }

 private:
  int width_, height_, depth_;
  Texture2D texture_;
};

}  // namespace platform
