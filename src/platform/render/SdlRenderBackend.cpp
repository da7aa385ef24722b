#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr int64_t kKeepUnusedFrames = 300;

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Texture* target)
    : renderer_(renderer), target_(target) {}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height),
                                                        32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Debug::LogError(std::string("off-screen surface failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Debug::LogError(std::string("software renderer failed: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto backend = std::make_unique<SdlRenderBackend>(renderer, nullptr);
  backend->surface_ = surface;
  backend->ownsRenderer_ = true;
  return backend;
}

void SdlRenderBackend::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  ++frame_;
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::Clear(Color color, const PixelRect& area) {
  SDL_Rect clip;
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(color.a));
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  SDL_RenderFillRect(renderer_, &rect);
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderBackend::SetClip(const std::optional<PixelRect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &rect);
}

SDL_Texture* SdlRenderBackend::Find(const Texture2D& texture) {
  if (texture.empty()) return nullptr;
  auto& upload = uploads_[texture.id()];
  if (upload.texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(upload.texture, nullptr, nullptr, &w, &h);
    if (w != texture.width() || h != texture.height()) {
      SDL_DestroyTexture(upload.texture);
      upload.texture = nullptr;
    }
  }
  if (!upload.texture) {
    upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.width(), texture.height());
    if (!upload.texture) return nullptr;
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
    upload.version = texture.version() + 1;  // forces the first upload
  }
  if (upload.version != texture.version()) {
    SDL_UpdateTexture(upload.texture, nullptr, texture.pixels().data(), texture.width() * 4);
    upload.version = texture.version();
  }
  upload.lastFrame = frame_;
  return upload.texture;
}

void SdlRenderBackend::DrawGeometry(const Texture2D* texture,
                                    std::span<const RenderVertex> vertices,
                                    std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* sdlTexture = texture ? Find(*texture) : nullptr;
  if (texture && !sdlTexture) return;
  const size_t n = vertices.size();
  xy_.resize(n * 2);
  uv_.resize(n * 2);
  colors_.resize(n * 4);
  for (size_t i = 0; i < n; ++i) {
    const auto& v = vertices[i];
    xy_[2 * i] = v.position.x;
    xy_[2 * i + 1] = v.position.y;
    uv_[2 * i] = v.uv.x;
    uv_[2 * i + 1] = v.uv.y;
    colors_[4 * i] = ToByte(v.color.r);
    colors_[4 * i + 1] = ToByte(v.color.g);
    colors_[4 * i + 2] = ToByte(v.color.b);
    colors_[4 * i + 3] = ToByte(v.color.a);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometryRaw(renderer_, sdlTexture, xy_.data(), sizeof(float) * 2,
                        reinterpret_cast<const SDL_Color*>(colors_.data()), 4,
                        sdlTexture ? uv_.data() : nullptr, sizeof(float) * 2, static_cast<int>(n),
                        indices.data(), static_cast<int>(indices.size()), sizeof(int));
}

void SdlRenderBackend::End() {
  SDL_RenderFlush(renderer_);
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (frame_ - it->second.lastFrame > kKeepUnusedFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

Texture2D SdlRenderBackend::ReadPixels() {
  Texture2D out(width_, height_);
  if (width_ <= 0 || height_ <= 0) return out;
  SDL_RenderFlush(renderer_);
  if (surface_) {
    SDL_LockSurface(surface_);
    SDL_ConvertPixels(std::min(width_, surface_->w), std::min(height_, surface_->h),
                      surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, out.mutablePixels().data(), width_ * 4);
    SDL_UnlockSurface(surface_);
  } else {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    const SDL_Rect rect{0, 0, width_, height_};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, out.mutablePixels().data(),
                             width_ * 4) != 0)
      Debug::LogWarning(std::string("reading the frame failed: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, previous);
  }
  out.Apply();
  return out;
}

}  // namespace platform
