#pragma once

#include <cstdint>
#include <memory>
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
  void End() override;
  Texture2D ReadPixels() override;

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int64_t lastFrame = 0;
  };
  SDL_Texture* Find(const Texture2D& texture);

  SDL_Renderer* renderer_;
  SDL_Texture* target_;
  SDL_Surface* surface_ = nullptr;  // off-screen only, owned with the renderer
  bool ownsRenderer_ = false;
  int width_ = 0, height_ = 0;
  int64_t frame_ = 0;
  std::unordered_map<uint64_t, Upload> uploads_;
  std::vector<float> xy_, uv_;
  std::vector<uint8_t> colors_;
};

}  // namespace platform
