#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

// The SDL2 render backend. Implemented: clears, clip rectangles, textured and coloured
// triangles through SDL_RenderGeometry with alpha blending, texture upload on first use and
// after a texture changes (unused uploads are dropped after a few seconds of frames), pixel
// read-back. Drawing goes to a target texture of a window's renderer, or, off-screen, to a memory
// surface through the software renderer (no display needed). Not implemented: shaders, depth.
class SdlRenderBackend final : public RenderBackend {
 public:
  // Draws with `renderer` into `target` (nullptr: the renderer's own output). Not owned.
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Texture* target);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  // A software renderer on a width x height memory surface; nullptr (and a log line) on failure.
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);

  void Begin(int width, int height) override;
  void Clear(Color color, const PixelRect& area) override;
  void SetClip(const std::optional<PixelRect>& clip) override;
  void DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices,
                    std::span<const int> indices) override;
  bool FillPolygon(std::span<const Vector2> pixels, Color color) override;
  void End() override;
  Texture2D ReadPixels() override;

  SDL_Renderer* renderer() const { return renderer_; }
  // Whether this is an off-screen backend of width x height pixels (at least 1 x 1).
  bool HasSurfaceSize(int width, int height) const;
  // Off-screen, triangles are drawn by this backend into the memory surface, pixel for pixel
  // as SDL's software renderer draws them but visiting only the pixels they cover; off, SDL
  // draws them (tests compare the two).
  void SetOwnTriangles(bool on) { ownTriangles_ = on; }
  // Draws into `target` from the next frame on (a window whose frame changed size).
  void SetTarget(SDL_Texture* target) { target_ = target; }

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int64_t lastFrame = 0;
  };
  // A vertex in the form SDL takes it, floats throughout so pieces can be interpolated.
  struct Corner {
    float x, y, u, v, r, g, b, a;
  };
  SDL_Texture* Find(const Texture2D& texture);
  // Sends the queued whole triangles (indices into the call's vertices) to SDL.
  void FlushWhole(SDL_Texture* texture);
  // Cuts a triangle whose bounding box inside the clip is much larger than its area into
  // pieces inside bands of a few pixel rows and queues them; SDL's software renderer spends time
  // on every pixel of each triangle's box.
  void QueuePieces(const Corner& a, const Corner& b, const Corner& c, const float clip[4]);
  void FlushPieces(SDL_Texture* texture);
  // Off-screen: draws one triangle of one colour (textured or not) into the memory surface
  // exactly as SDL's software renderer would; false (nothing drawn) for what it leaves to SDL.
  bool RasterTriangle(const Texture2D* texture, const float* const xy[3], const float* const uv[3],
                      const uint8_t* const rgba[3]);
  // Fills the two triangles `six` as one rectangle when they make an axis-aligned one of one
  // colour; false (nothing drawn) otherwise.
  bool FillIfRectangle(std::span<const int> six);
  // Whether the two triangles `six` make an axis-aligned rectangle.
  bool UprightQuad(std::span<const int> six) const;
  // Whether that rectangle shows the whole current texture at its own size, the right way up.
  bool OneToOne(std::span<const int> six) const;
  // Fills the polygon row by row: one rectangle per run of covered pixels in each pixel row.
  void FillSpans(std::span<const Vector2> pixels, const uint8_t rgba[4]);
  // Fills rectangles (x, y, width, height each) with one colour: blended (an opaque colour
  // replaces what is below) or, without `blend`, written as it is; inside the clip when
  // `clipped`, else anywhere on the target.
  void FillRects(std::span<const int> rects, const uint8_t rgba[4], bool blend, bool clipped);
  // Boxes up to this many pixels are not worth cutting.
  static constexpr float kSmallBox = 2048.0f;
  // Whether SDL can draw a triangle with this box and area without much waste.
  static bool WellShaped(float box, float area) { return box <= kSmallBox || box <= 4.0f * area; }

  SDL_Renderer* renderer_;
  SDL_Texture* target_;
  SDL_Surface* surface_ = nullptr;  // off-screen only, owned with the renderer
  bool ownsRenderer_ = false;
  bool ownTriangles_ = true;
  int width_ = 0, height_ = 0;
  int64_t frame_ = 0;
  std::unordered_map<uint64_t, Upload> uploads_;
  std::optional<PixelRect> clip_;
  const Texture2D* texture_ = nullptr;  // of the DrawGeometry call being drawn
  std::vector<float> xy_, uv_;
  std::vector<uint8_t> colors_;
  std::vector<int> whole_;
  std::vector<float> pieceXy_, pieceUv_;
  std::vector<uint8_t> pieceColors_;
  std::vector<Corner> scratch_[2];
  std::vector<int> spans_;  // x, y, width, height of each run, as SDL_Rect lays them out
  std::vector<std::pair<float, int>> crossings_;
};

}  // namespace platform
