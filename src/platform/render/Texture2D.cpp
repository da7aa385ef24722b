/*
 * Holds an image in memory as rows of four bytes per pixel, in the order red, green, blue, alpha,
 * and converts it to and from encoded image files through SDL surfaces. Pixel access, cropping and
 * the codecs share the same offset, (y * width + x) * 4. Reading a file passes its bytes to the
 * decoder, and failures come back as empty results rather than exceptions thrown here.
 */
#include "platform/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/storage/Storage.h"

namespace platform {

namespace {

// Clamps before scaling and rounds to nearest: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Ids start at 1, and the atomic counter gives simultaneous callers different values.
uint64_t Texture2D::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

Texture2D::Texture2D(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  if ((c[0] | c[1] | c[2] | c[3]) == 0) return;  // resize zeroed the bytes already
  uint32_t word;
  // Copying the four bytes through a word keeps their order in memory on any byte order, and fills
  // a whole pixel at a time.
  std::memcpy(&word, c, 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(pixels_.data() + i, &word, 4);
}

// Only the size and the pixels are taken from the other texture; members not listed here start
// from their own defaults.
Texture2D::Texture2D(const Texture2D& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    // The contents of an existing object have changed, so its version moves on; self-assignment
    // leaves it alone.
    ++version_;
  }
  return *this;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Red is in the highest byte and alpha in the lowest: opaque red reads as 0xFF0000FF. Outside the
// image the result is 0.
uint32_t Texture2D::GetPixelRGBA8(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Texture2D Texture2D::Crop(int x, int y, int width, int height) const {
  // Both corners are clamped, so the result is the part that overlaps the image and may be smaller
  // than asked. On a 10 x 10 image, Crop(-2, 0, 5, 4) spans x 0 to 3 and returns 3 x 4.
  const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + width, 0, width_), y1 = std::clamp(y + height, 0, height_);
  Texture2D out(x1 - x0, y1 - y0);
  for (int row = y0; row < y1; ++row)
    std::copy_n(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4], (x1 - x0) * 4,
                &out.pixels_[static_cast<size_t>(row - y0) * out.width_ * 4]);
  return out;
}

std::vector<uint8_t> Texture2D::EncodeToPNG(bool withAlpha) const {
  if (empty()) return {};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, width_, height_, 32, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!surface) return {};
  SDL_LockSurface(surface);
  auto* dst = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = &pixels_[static_cast<size_t>(y) * width_ * 4];
    // Rows are copied one by one because the surface's pitch may be larger than the bytes of a
    // row.
    uint8_t* row = dst + static_cast<size_t>(y) * surface->pitch;
    if (withAlpha) {
      std::copy_n(src, width_ * 4, row);
    } else {
      for (int x = 0; x < width_; ++x) std::copy_n(src + x * 4, 3, row + x * 3);
    }
  }
  SDL_UnlockSurface(surface);
  // A PNG is never much larger than the raw pixels; the margin covers headers and stored blocks.
  std::vector<uint8_t> buffer(pixels_.size() + pixels_.size() / 8 + 65536);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 keeps the stream open after saving, since its position is read next as the length of the
  // PNG and must be taken before closing.
  const int rc = rw ? IMG_SavePNG_RW(surface, rw, 0) : -1;
  const Sint64 size = rw ? SDL_RWtell(rw) : 0;
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  if (rc != 0 || size <= 0) return {};
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

std::optional<Texture2D> Texture2D::Decode(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  // The 1 makes SDL_image close the stream, also when loading fails.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return std::nullopt;
  // Converting to RGBA32 gives the byte order of `pixels_` whatever format the file had.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Texture2D out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                rgba->w * 4, &out.pixels_[static_cast<size_t>(y) * rgba->w * 4]);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

std::optional<Texture2D> Texture2D::LoadFile(const std::filesystem::path& file) {
  auto bytes = Storage::ReadAllBytes(file);
  if (!bytes) return std::nullopt;
  return Decode(*bytes);
}

}  // namespace platform
