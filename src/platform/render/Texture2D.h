#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Color.h"

namespace platform {

// An image in memory: 8-bit RGBA pixels, top row first. Sprites, rendered text and off-screen
// captures are all Texture2D; render backends upload it on first use and again after Apply().
class Texture2D {
 public:
  Texture2D() = default;
  Texture2D(int width, int height, Color fill = Color::Clear());

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  // RGBA bytes, 4 per pixel, rows from the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  // Pixel (x, y) with y counted from the top row.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  uint32_t GetPixelRGBA8(int x, int y) const;

  // A copy of the rectangle (x, y from the top-left), clamped to the image.
  Texture2D Crop(int x, int y, int width, int height) const;
  // Marks the pixels changed so backends upload them again.
  void Apply() { ++version_; }

  // Unique for the process; backends key their uploaded copies on it.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // PNG bytes of the image (RGBA, or RGB when `withAlpha` is false); empty on failure.
  std::vector<uint8_t> EncodeToPNG(bool withAlpha = true) const;
  // Decodes PNG (or any format the image library reads); nothing when the bytes are not an image.
  static std::optional<Texture2D> Decode(const std::vector<uint8_t>& bytes);
  static std::optional<Texture2D> LoadFile(const std::filesystem::path& file);

  Texture2D(const Texture2D& other);
  Texture2D& operator=(const Texture2D& other);
  Texture2D(Texture2D&&) noexcept = default;
  Texture2D& operator=(Texture2D&&) noexcept = default;

 private:
  static uint64_t NextId();
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t id_ = NextId();
  uint64_t version_ = 0;
};

}  // namespace platform
