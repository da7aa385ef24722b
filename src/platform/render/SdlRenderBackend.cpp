#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr int64_t kKeepUnusedFrames = 300;

// Four pixels as one vector of words (the compiler's vector extension).
using Words = uint32_t __attribute__((vector_size(16)));
// The 16 bytes of four pixels, and the same widened to 16 bits each.
using Bytes = uint8_t __attribute__((vector_size(16)));
using Lanes = uint16_t __attribute__((vector_size(32)));
static_assert(std::endian::native == std::endian::little, "pixel words are read as bytes");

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

bool SdlRenderBackend::HasSurfaceSize(int width, int height) const {
  return surface_ && surface_->w == std::max(1, width) && surface_->h == std::max(1, height);
}

void SdlRenderBackend::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  ++frame_;
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  // An off-screen frame starts from transparent black, as a new surface does.
  if (surface_) SDL_FillRect(surface_, nullptr, 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
}

void SdlRenderBackend::Clear(Color color, const PixelRect& area) {
  if (surface_) {
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const int rect[4] = {area.x, area.y, area.width, area.height};
    FillRects(rect, rgba, false, false);
    return;
  }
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
  clip_ = clip;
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
  // SDL refuses a whole call with a texture coordinate outside the texture.
  if (texture)
    for (const auto& v : vertices)
      if (!(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1)) return;
  texture_ = texture;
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

  // The drawable area: the target, narrowed by the clip rectangle.
  float clip[4] = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  if (clip_) {
    clip[0] = std::max(clip[0], static_cast<float>(clip_->x));
    clip[1] = std::max(clip[1], static_cast<float>(clip_->y));
    clip[2] = std::min(clip[2], static_cast<float>(clip_->x + clip_->width));
    clip[3] = std::min(clip[3], static_cast<float>(clip_->y + clip_->height));
  }
  // Triangles go to SDL in their order; well-shaped ones as they are (so SDL still finds the
  // rectangles among them), slivers and mostly hidden ones in pieces.
  whole_.clear();
  const uint32_t* colors = reinterpret_cast<const uint32_t*>(colors_.data());
  const size_t count = indices.size() - indices.size() % 3;
  auto valid = [&](size_t t) {
    return indices[t] >= 0 && indices[t + 1] >= 0 && indices[t + 2] >= 0 &&
           static_cast<size_t>(std::max({indices[t], indices[t + 1], indices[t + 2]})) < n;
  };
  for (size_t t = 0; t < count; t += 3) {
    if (!valid(t)) {
      whole_.insert(whole_.end(), {indices[t], indices[t + 1], indices[t + 2]});  // SDL says so
      continue;
    }
    const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
    // Fully transparent: blending leaves every pixel as it was.
    if (colors_[4 * i0 + 3] == 0 && colors_[4 * i1 + 3] == 0 && colors_[4 * i2 + 3] == 0) continue;
    if (!sdlTexture && t + 3 < count && valid(t + 3) && FillIfRectangle(indices.subspan(t, 6))) {
      t += 3;
      continue;
    }
    const Vector2 a = vertices[i0].position, b = vertices[i1].position, c = vertices[i2].position;
    const float x0 = std::max(clip[0], std::min({a.x, b.x, c.x}));
    const float y0 = std::max(clip[1], std::min({a.y, b.y, c.y}));
    const float x1 = std::min(clip[2], std::max({a.x, b.x, c.x}));
    const float y1 = std::min(clip[3], std::max({a.y, b.y, c.y}));
    if (x0 >= x1 || y0 >= y1) continue;  // nothing of it can be seen
    const float box = (x1 - x0) * (y1 - y0);
    const float fullBox = (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) *
                          (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
    const float area = 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    if (WellShaped(box, area) && fullBox <= 1.25f * box + kSmallBox) {
      whole_.insert(whole_.end(), {i0, i1, i2});
      continue;
    }
    FlushWhole(sdlTexture);
    if (!sdlTexture && colors[i0] == colors[i1] && colors[i0] == colors[i2]) {
      const Vector2 corners[3] = {a, b, c};
      FillSpans(corners, &colors_[4 * static_cast<size_t>(i0)]);
      continue;
    }
    auto corner = [&](int i) {
      const size_t k = static_cast<size_t>(i);
      return Corner{xy_[2 * k],
                    xy_[2 * k + 1],
                    uv_[2 * k],
                    uv_[2 * k + 1],
                    static_cast<float>(colors_[4 * k]),
                    static_cast<float>(colors_[4 * k + 1]),
                    static_cast<float>(colors_[4 * k + 2]),
                    static_cast<float>(colors_[4 * k + 3])};
    };
    QueuePieces(corner(i0), corner(i1), corner(i2), clip);
    FlushPieces(sdlTexture);
  }
  FlushWhole(sdlTexture);
}

bool SdlRenderBackend::FillIfRectangle(std::span<const int> six) {
  // Two triangles of one colour covering an axis-aligned rectangle, filled as one (SDL's
  // triangles would test every pixel of it twice).
  const uint32_t* colors = reinterpret_cast<const uint32_t*>(colors_.data());
  for (int k = 1; k < 6; ++k) {
    if (colors[six[k]] != colors[six[0]]) return false;
  }
  if (!UprightQuad(six)) return false;
  float left = xy_[2 * six[0]], right = left, top = xy_[2 * six[0] + 1], bottom = top;
  for (int k = 1; k < 6; ++k) {
    const size_t i = static_cast<size_t>(six[k]);
    left = std::min(left, xy_[2 * i]), right = std::max(right, xy_[2 * i]);
    top = std::min(top, xy_[2 * i + 1]), bottom = std::max(bottom, xy_[2 * i + 1]);
  }
  FlushWhole(nullptr);
  // The pixels whose centres lie inside, as the triangles would cover them.
  const int x0 = static_cast<int>(std::ceil(left - 0.5f));
  const int x1 = static_cast<int>(std::ceil(right - 0.5f));
  const int y0 = static_cast<int>(std::ceil(top - 0.5f));
  const int y1 = static_cast<int>(std::ceil(bottom - 0.5f));
  if (x1 <= x0 || y1 <= y0) return true;
  const int rect[4] = {x0, y0, x1 - x0, y1 - y0};
  FillRects(rect, &colors_[4 * static_cast<size_t>(six[0])], true, true);
  return true;
}

bool SdlRenderBackend::UprightQuad(std::span<const int> six) const {
  // Two triangles whose corners take two x and two y values between them and cover the
  // rectangle (their areas add up to it).
  const int n = static_cast<int>(xy_.size() / 2);
  float xs[2], ys[2];
  int nx = 0, ny = 0;
  for (int k = 0; k < 6; ++k) {
    if (six[k] < 0 || six[k] >= n) return false;
    const size_t i = static_cast<size_t>(six[k]);
    const float x = xy_[2 * i], y = xy_[2 * i + 1];
    if (!(nx > 0 && x == xs[0]) && !(nx > 1 && x == xs[1])) {
      if (nx == 2) return false;
      xs[nx++] = x;
    }
    if (!(ny > 0 && y == ys[0]) && !(ny > 1 && y == ys[1])) {
      if (ny == 2) return false;
      ys[ny++] = y;
    }
  }
  if (nx != 2 || ny != 2) return false;
  auto area = [&](int k) {
    const size_t a = six[k], b = six[k + 1], c = six[k + 2];
    return 0.5f * std::abs((xy_[2 * b] - xy_[2 * a]) * (xy_[2 * c + 1] - xy_[2 * a + 1]) -
                           (xy_[2 * c] - xy_[2 * a]) * (xy_[2 * b + 1] - xy_[2 * a + 1]));
  };
  return area(0) + area(3) == std::abs(xs[1] - xs[0]) * std::abs(ys[1] - ys[0]);
}

bool SdlRenderBackend::OneToOne(std::span<const int> six) const {
  // Every corner's texture coordinate at its own corner of the whole texture, left to left
  // and top to top, the rectangle's whole-pixel size the texture's, and the corners in
  // the order images and texts give them.
  if (!texture_) return false;
  float x0 = xy_[2 * six[0]], x1 = x0, y0 = xy_[2 * six[0] + 1], y1 = y0;
  for (int k = 0; k < 6; ++k) {
    const size_t i = static_cast<size_t>(six[k]);
    x0 = std::min(x0, xy_[2 * i]);
    x1 = std::max(x1, xy_[2 * i]);
    y0 = std::min(y0, xy_[2 * i + 1]);
    y1 = std::max(y1, xy_[2 * i + 1]);
  }
  for (int k = 0; k < 6; ++k) {
    const size_t i = static_cast<size_t>(six[k]);
    const float u = uv_[2 * i], v = uv_[2 * i + 1];
    if (u != (xy_[2 * i] == x0 ? 0.0f : 1.0f) || v != (xy_[2 * i + 1] == y0 ? 0.0f : 1.0f))
      return false;
  }
  // In DrawContext's order (bottom left, bottom right, top right; bottom left, top right, top
  // left), the one whose pixels are known to match.
  auto at = [&](int k, float x, float y) {
    const size_t i = static_cast<size_t>(six[k]);
    return xy_[2 * i] == x && xy_[2 * i + 1] == y;
  };
  if (!(at(0, x0, y1) && at(1, x1, y1) && at(2, x1, y0) && six[3] == six[0] && six[4] == six[2] &&
        at(5, x0, y0)))
    return false;
  return static_cast<int>(x1 - x0) == texture_->width() &&
         static_cast<int>(y1 - y0) == texture_->height();
}

bool SdlRenderBackend::FillPolygon(std::span<const Vector2> pixels, Color color) {
  const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  if (rgba[3] != 0 && pixels.size() >= 3) FillSpans(pixels, rgba);
  return true;
}

void SdlRenderBackend::FillSpans(std::span<const Vector2> pixels, const uint8_t rgba[4]) {
  int left = 0, top = 0, right = width_, bottom = height_;
  if (clip_) {
    left = std::max(left, clip_->x);
    top = std::max(top, clip_->y);
    right = std::min(right, clip_->x + clip_->width);
    bottom = std::min(bottom, clip_->y + clip_->height);
  }
  float minY = pixels[0].y, maxY = pixels[0].y;
  for (const Vector2& p : pixels) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int row0 = std::max(top, static_cast<int>(std::ceil(minY - 0.5f)));
  const int row1 = std::min(bottom, static_cast<int>(std::ceil(maxY - 0.5f)));
  spans_.clear();
  for (int row = row0; row < row1; ++row) {
    // Where the edges cross the row's pixel centres, with their direction (non-zero rule).
    const float y = static_cast<float>(row) + 0.5f;
    crossings_.clear();
    for (size_t i = 0, j = pixels.size() - 1; i < pixels.size(); j = i++) {
      const Vector2 p = pixels[j], q = pixels[i];
      if ((p.y <= y) == (q.y <= y)) continue;
      const float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
      crossings_.emplace_back(x, q.y > p.y ? 1 : -1);
    }
    std::sort(crossings_.begin(), crossings_.end());
    int winding = 0;
    for (size_t k = 0; k + 1 < crossings_.size(); ++k) {
      winding += crossings_[k].second;
      if (winding == 0) continue;
      const int x0 = std::max(left, static_cast<int>(std::ceil(crossings_[k].first - 0.5f)));
      const int x1 = std::min(right, static_cast<int>(std::ceil(crossings_[k + 1].first - 0.5f)));
      if (x1 > x0) spans_.insert(spans_.end(), {x0, row, x1 - x0, 1});
    }
  }
  FillRects(spans_, rgba, true, true);
}

void SdlRenderBackend::FillRects(std::span<const int> rects, const uint8_t rgba[4], bool blend,
                                 bool clipped) {
  if (rects.size() < 4) return;
  if (!surface_) {
    SDL_Rect clip;
    const bool hadClip = !clipped && SDL_RenderIsClipEnabled(renderer_);
    if (hadClip) SDL_RenderGetClipRect(renderer_, &clip);
    if (!clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    // An opaque colour replaces what is below, which a plain fill does fastest.
    SDL_SetRenderDrawBlendMode(renderer_,
                               blend && rgba[3] != 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, rgba[0], rgba[1], rgba[2], rgba[3]);
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int));
    SDL_RenderFillRects(renderer_, reinterpret_cast<const SDL_Rect*>(rects.data()),
                        static_cast<int>(rects.size() / 4));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (hadClip) SDL_RenderSetClipRect(renderer_, &clip);
    return;
  }
  // Off-screen the pixels are written here, as SDL's software fills would write them (the same
  // pixels and the same arithmetic) without its per-rectangle and per-pixel overheads. What
  // SDL still holds queued is drawn first, so the order stays.
  SDL_RenderFlush(renderer_);
  int left = 0, top = 0, right = std::min(width_, surface_->w),
      bottom = std::min(height_, surface_->h);
  if (clipped && clip_) {
    left = std::max(left, clip_->x);
    top = std::max(top, clip_->y);
    right = std::min(right, clip_->x + clip_->width);
    bottom = std::min(bottom, clip_->y + clip_->height);
  }
  if (right <= left || bottom <= top) return;
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  const int pitch = surface_->pitch;
  const uint32_t a = rgba[3];
  const bool opaque = !blend || a == 255;
  // Blending as SDL does it: the colour premultiplied by its alpha, the target scaled by the
  // rest, each product divided by 255 rounding down.
  auto div255 = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };  // x / 255 for x < 65535
  const uint32_t word = a << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
  const uint32_t pr = div255(rgba[0] * a), pg = div255(rgba[1] * a), pb = div255(rgba[2] * a);
  const uint32_t inva = 255 - a;
  // The premultiplied colour in the byte order of a pixel in memory: blue, green, red, alpha.
  Lanes add;
  for (int k = 0; k < 16; k += 4) {
    add[k] = static_cast<uint16_t>(pb);
    add[k + 1] = static_cast<uint16_t>(pg);
    add[k + 2] = static_cast<uint16_t>(pr);
    add[k + 3] = static_cast<uint16_t>(a);
  }
  for (size_t i = 0; i + 3 < rects.size(); i += 4) {
    const int x0 = std::max(left, rects[i]), y0 = std::max(top, rects[i + 1]);
    const int x1 = std::min(right, rects[i] + rects[i + 2]);
    const int y1 = std::min(bottom, rects[i + 1] + rects[i + 3]);
    if (x1 <= x0 || y1 <= y0) continue;
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch) + x0;
      const int n = x1 - x0;
      int x = 0;
      if (opaque) {
        const Words words = {word, word, word, word};
        for (; x + 4 <= n; x += 4) std::memcpy(row + x, &words, sizeof words);
        for (; x < n; ++x) row[x] = word;
        continue;
      }
      // Four pixels at a time, each byte in its own 16-bit lane (no product overflows it).
      for (; x + 4 <= n; x += 4) {
        Bytes bytes;
        std::memcpy(&bytes, row + x, sizeof bytes);
        Lanes lanes = __builtin_convertvector(bytes, Lanes) * static_cast<uint16_t>(inva);
        lanes = ((lanes + 1 + (lanes >> 8)) >> 8) + add;
        bytes = __builtin_convertvector(lanes, Bytes);
        std::memcpy(row + x, &bytes, sizeof bytes);
      }
      for (; x < n; ++x) {
        const uint32_t d = row[x];
        const uint32_t r = div255(inva * ((d >> 16) & 0xFF)) + pr;
        const uint32_t g = div255(inva * ((d >> 8) & 0xFF)) + pg;
        const uint32_t b = div255(inva * (d & 0xFF)) + pb;
        const uint32_t al = div255(inva * (d >> 24)) + a;
        row[x] = al << 24 | r << 16 | g << 8 | b;
      }
    }
  }
}

void SdlRenderBackend::FlushWhole(SDL_Texture* texture) {
  if (whole_.empty()) return;
  if (surface_ && ownTriangles_) {
    // Off-screen: each triangle drawn here as SDL would draw it; the few this cannot (colours
    // that vary across a triangle, coordinates too large) go to SDL in their turn.
    const int n = static_cast<int>(xy_.size() / 2);
    for (size_t t = 0; t + 2 < whole_.size(); t += 3) {
      const int i0 = whole_[t], i1 = whole_[t + 1], i2 = whole_[t + 2];
      // SDL copies a texture stretched over an upright rectangle as a rectangle, which only
      // matches its triangles where the rectangle is the texture's own size the right way up;
      // others are left to SDL whole.
      if (texture && t + 5 < whole_.size()) {
        const auto quad = std::span<const int>(whole_).subspan(t, 6);
        if (UprightQuad(quad) && !OneToOne(quad)) {
          SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), sizeof(float) * 2,
                                reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(),
                                sizeof(float) * 2, n, quad.data(), 6, sizeof(int));
          t += 3;
          continue;
        }
      }
      bool drawn = false;
      if (i0 >= 0 && i1 >= 0 && i2 >= 0 && std::max({i0, i1, i2}) < n) {
        const size_t k[3] = {static_cast<size_t>(i0), static_cast<size_t>(i1),
                             static_cast<size_t>(i2)};
        const float* xy[3] = {&xy_[2 * k[0]], &xy_[2 * k[1]], &xy_[2 * k[2]]};
        const float* uv[3] = {&uv_[2 * k[0]], &uv_[2 * k[1]], &uv_[2 * k[2]]};
        const uint8_t* rgba[3] = {&colors_[4 * k[0]], &colors_[4 * k[1]], &colors_[4 * k[2]]};
        drawn = RasterTriangle(texture ? texture_ : nullptr, xy, uv, rgba);
      }
      if (!drawn) {
        SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), sizeof(float) * 2,
                              reinterpret_cast<const SDL_Color*>(colors_.data()), 4,
                              texture ? uv_.data() : nullptr, sizeof(float) * 2,
                              static_cast<int>(xy_.size() / 2), whole_.data() + t, 3, sizeof(int));
      }
    }
    whole_.clear();
    return;
  }
  SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), sizeof(float) * 2,
                        reinterpret_cast<const SDL_Color*>(colors_.data()), 4,
                        texture ? uv_.data() : nullptr, sizeof(float) * 2,
                        static_cast<int>(xy_.size() / 2), whole_.data(),
                        static_cast<int>(whole_.size()), sizeof(int));
  whole_.clear();
}

void SdlRenderBackend::QueuePieces(const Corner& a, const Corner& b, const Corner& c,
                                   const float clip[4]) {
  auto lerp = [](const Corner& p, const Corner& q, float t) {
    return Corner{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t,
                  p.v + (q.v - p.v) * t, p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t,
                  p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  };
  // Keeps the part of `in` where side(corner) >= 0 (Sutherland-Hodgman).
  auto cut = [&](const std::vector<Corner>& in, std::vector<Corner>& out, auto side) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const Corner& p = in[i];
      const Corner& q = in[(i + 1) % in.size()];
      const float sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) out.push_back(lerp(p, q, sp / (sp - sq)));
    }
  };
  auto emit = [&](const Corner& p0, const Corner& p1, const Corner& p2) {
    for (const Corner* p : {&p0, &p1, &p2}) {
      pieceXy_.insert(pieceXy_.end(), {p->x, p->y});
      pieceUv_.insert(pieceUv_.end(), {p->u, p->v});
      pieceColors_.insert(
          pieceColors_.end(),
          {static_cast<uint8_t>(std::lround(p->r)), static_cast<uint8_t>(std::lround(p->g)),
           static_cast<uint8_t>(std::lround(p->b)), static_cast<uint8_t>(std::lround(p->a))});
    }
  };
  // First the part inside the clip rectangle.
  std::vector<Corner>& shape = scratch_[0];
  std::vector<Corner>& tmp = scratch_[1];
  shape = {a, b, c};
  cut(shape, tmp, [&](const Corner& p) { return p.x - clip[0]; });
  cut(tmp, shape, [&](const Corner& p) { return clip[2] - p.x; });
  cut(shape, tmp, [&](const Corner& p) { return p.y - clip[1]; });
  cut(tmp, shape, [&](const Corner& p) { return clip[3] - p.y; });
  if (shape.size() < 3) return;
  const std::vector<Corner> inside = shape;
  for (size_t i = 1; i + 1 < inside.size(); ++i) {
    const Corner &p0 = inside[0], &p1 = inside[i], &p2 = inside[i + 1];
    const float x0 = std::min({p0.x, p1.x, p2.x}), x1 = std::max({p0.x, p1.x, p2.x});
    const float y0 = std::min({p0.y, p1.y, p2.y}), y1 = std::max({p0.y, p1.y, p2.y});
    const float area =
        0.5f * std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y));
    if (WellShaped((x1 - x0) * (y1 - y0), area)) {
      emit(p0, p1, p2);
      continue;
    }
    // A sliver: cut across its longer side into bands a few pixels wide, on whole pixels so no
    // pixel centre lies on a cut.
    constexpr float kBand = 8.0f;
    const bool rows = (y1 - y0) >= (x1 - x0);
    const float from = std::floor(rows ? y0 : x0), to = rows ? y1 : x1;
    for (float s = from; s < to; s += kBand) {
      shape = {p0, p1, p2};
      cut(shape, tmp, [&](const Corner& p) { return (rows ? p.y : p.x) - s; });
      cut(tmp, shape, [&](const Corner& p) { return s + kBand - (rows ? p.y : p.x); });
      for (size_t k = 1; k + 1 < shape.size(); ++k) emit(shape[0], shape[k], shape[k + 1]);
    }
  }
}

void SdlRenderBackend::FlushPieces(SDL_Texture* texture) {
  // Pieces are textured or of varying colours; SDL draws them (it may copy a textured piece
  // that makes a rectangle as a scaled rectangle, which a triangle's texels would not match).
  if (!pieceXy_.empty())
    SDL_RenderGeometryRaw(renderer_, texture, pieceXy_.data(), sizeof(float) * 2,
                          reinterpret_cast<const SDL_Color*>(pieceColors_.data()), 4,
                          texture ? pieceUv_.data() : nullptr, sizeof(float) * 2,
                          static_cast<int>(pieceXy_.size() / 2), nullptr, 0, 0);
  pieceXy_.clear();
  pieceUv_.clear();
  pieceColors_.clear();
}

namespace {

struct Point {
  int64_t x, y;
};

int64_t Cross(Point a, Point b, int64_t cx, int64_t cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// SDL's top-left rule: which edges keep the pixel centres that lie exactly on them.
bool TopLeft(Point a, Point b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool FitsInt(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

bool SdlRenderBackend::RasterTriangle(const Texture2D* texture, const float* const xy[3],
                                      const float* const uv[3], const uint8_t* const rgba[3]) {
  // The same steps as SDL's software triangles: corners truncated to whole pixels and doubled
  // (half-pixel fixed point), edge functions at pixel centres with a top-left bias, the box
  // clipped to the target and the clip. Only the pixels inside are visited, row by row.
  for (int i = 1; i < 3; ++i)
    if (std::memcmp(rgba[i], rgba[0], 4) != 0) return false;
  Point d[3];
  for (int i = 0; i < 3; ++i) {
    if (!(std::abs(xy[i][0]) < 1e6f && std::abs(xy[i][1]) < 1e6f)) return false;
    d[i] = {int64_t{static_cast<int>(xy[i][0])} * 2, int64_t{static_cast<int>(xy[i][1])} * 2};
  }
  int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
  if (!FitsInt(area)) return false;
  if (area == 0) return true;
  SDL_RenderFlush(renderer_);  // what SDL still holds comes first

  const int64_t minX = std::min({d[0].x, d[1].x, d[2].x}),
                maxX = std::max({d[0].x, d[1].x, d[2].x});
  const int64_t minY = std::min({d[0].y, d[1].y, d[2].y}),
                maxY = std::max({d[0].y, d[1].y, d[2].y});
  int64_t bx = minX >> 1, by = minY >> 1;
  int64_t bx1 = bx + ((maxX - minX) >> 1), by1 = by + ((maxY - minY) >> 1);
  int64_t left = 0, top = 0, right = surface_->w, bottom = surface_->h;
  if (clip_) {
    left = std::max<int64_t>(left, clip_->x);
    top = std::max<int64_t>(top, clip_->y);
    right = std::min<int64_t>(right, clip_->x + clip_->width);
    bottom = std::min<int64_t>(bottom, clip_->y + clip_->height);
  }
  bx = std::max(bx, left);
  by = std::max(by, top);
  bx1 = std::min(bx1, right);
  by1 = std::min(by1, bottom);
  if (bx1 <= bx || by1 <= by) return true;

  const bool clockwise = area > 0;
  area = std::abs(area);
  const int64_t sign = clockwise ? 1 : -1;
  // Per edge: its value at the box's first pixel centre, its steps along x and y, its bias.
  const Point p{bx * 2 + 1, by * 2 + 1};
  int64_t row[3] = {Cross(d[1], d[2], p.x, p.y) * sign, Cross(d[2], d[0], p.x, p.y) * sign,
                    Cross(d[0], d[1], p.x, p.y) * sign};
  const int64_t stepX[3] = {(d[1].y - d[2].y) * 2 * sign, (d[2].y - d[0].y) * 2 * sign,
                            (d[0].y - d[1].y) * 2 * sign};
  const int64_t stepY[3] = {(d[2].x - d[1].x) * 2 * sign, (d[0].x - d[2].x) * 2 * sign,
                            (d[1].x - d[0].x) * 2 * sign};
  const int64_t bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1,
                           TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                           TopLeft(d[0], d[1], clockwise) ? 0 : -1};
  for (int i = 0; i < 3; ++i)
    if (!FitsInt(row[i]) || !FitsInt(row[i] + stepX[i] * (bx1 - bx) + stepY[i] * (by1 - by)))
      return false;

  // Texture corners in texels, the largest pulled in by one as SDL does.
  Point s[3] = {};
  const uint8_t* texels = nullptr;
  int tw = 0, th = 0;
  if (texture) {
    tw = texture->width();
    th = texture->height();
    texels = texture->pixels().data();
    for (int i = 0; i < 3; ++i)
      s[i] = {static_cast<int>(uv[i][0] * static_cast<float>(tw)),
              static_cast<int>(uv[i][1] * static_cast<float>(th))};
    const int64_t sMaxX = std::max({s[0].x, s[1].x, s[2].x}),
                  sMinX = std::min({s[0].x, s[1].x, s[2].x});
    const int64_t sMaxY = std::max({s[0].y, s[1].y, s[2].y}),
                  sMinY = std::min({s[0].y, s[1].y, s[2].y});
    for (auto& q : s) {
      if (sMaxX > sMinX && q.x == sMaxX) --q.x;
      if (sMaxY > sMinY && q.y == sMaxY) --q.y;
    }
    if (!FitsInt(s[2].x * area) || !FitsInt(s[2].y * area)) return false;
  }
  const int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x;
  const int64_t s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;

  const uint32_t cr = rgba[0][0], cg = rgba[0][1], cb = rgba[0][2], ca = rgba[0][3];
  const bool modColor = cr != 255 || cg != 255 || cb != 255, modAlpha = ca != 255;
  auto div255 = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };  // x / 255 for x < 65535
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  const int pitch = surface_->pitch;

  for (int64_t y = by; y < by1; ++y) {
    // The run of this row where all three edge functions pass.
    int64_t lo = 0, hi = bx1 - bx - 1;
    for (int i = 0; i < 3; ++i) {
      const int64_t v = row[i] + bias[i];  // inside while v + x * stepX >= 0
      if (stepX[i] == 0) {
        if (v < 0) hi = -1;
      } else if (stepX[i] > 0) {
        lo = std::max(lo, FloorDiv(-v + stepX[i] - 1, stepX[i]));
      } else {
        hi = std::min(hi, FloorDiv(v, -stepX[i]));
      }
    }
    uint32_t* out = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch) + bx;
    for (int64_t x = lo; x <= hi; ++x) {
      if (texels) {
        const int64_t w0 = row[0] + stepX[0] * x, w1 = row[1] + stepX[1] * x;
        int64_t tx = (w0 * s20x + w1 * s21x + s[2].x * area) / area;
        int64_t ty = (w0 * s20y + w1 * s21y + s[2].y * area) / area;
        // A texel just past a row's end is the next row's first, as SDL addresses it; the
        // image's own bytes are never left.
        const int64_t at = std::clamp<int64_t>(ty * tw + tx, 0, int64_t{tw} * th - 1);
        const uint8_t* t = texels + static_cast<size_t>(at) * 4;
        uint32_t sr = t[0], sg = t[1], sb = t[2], sa = t[3];
        if (modColor) {
          sr = div255(sr * cr);
          sg = div255(sg * cg);
          sb = div255(sb * cb);
        }
        if (modAlpha) sa = div255(sa * ca);
        if (sa < 255) {
          sr = div255(sr * sa);
          sg = div255(sg * sa);
          sb = div255(sb * sa);
        }
        const uint32_t dpx = out[x], inv = 255 - sa;
        out[x] = (sa + div255(inv * (dpx >> 24))) << 24 |
                 (sr + div255(inv * ((dpx >> 16) & 0xFF))) << 16 |
                 (sg + div255(inv * ((dpx >> 8) & 0xFF))) << 8 | (sb + div255(inv * (dpx & 0xFF)));
      } else {
        // A one-colour triangle goes through an intermediate surface that is blended over the
        // target with SDL's per-pixel alpha blit.
        const uint32_t dpx = out[x];
        if (ca == 255) {
          out[x] = 0xFF000000u | cr << 16 | cg << 8 | cb;
        } else if (ca != 0) {
          // Each channel scaled by its weight and shifted down by 8 bits, the surface's alpha
          // taken as opaque (SDL's per-pixel alpha blit; only whole coverage and none are
          // exact copies).
          const uint32_t inv = 255 - ca;
          out[x] = (((255 * ca) >> 8) + (((dpx >> 24) * inv) >> 8)) << 24 |
                   (((cr * ca) >> 8) + ((((dpx >> 16) & 0xFF) * inv) >> 8)) << 16 |
                   (((cg * ca) >> 8) + ((((dpx >> 8) & 0xFF) * inv) >> 8)) << 8 |
                   (((cb * ca) >> 8) + (((dpx & 0xFF) * inv) >> 8));
        }
      }
    }
    for (int i = 0; i < 3; ++i) row[i] += stepY[i];
  }
  return true;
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
    const int w = std::min(width_, surface_->w), h = std::min(height_, surface_->h);
    uint8_t* to = out.mutablePixels().data();
    if (surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
      // 0xAARRGGBB words to R, G, B, A bytes: swap red and blue in each word, four words at a
      // time (SDL's general converter takes several times as long).
      for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                              static_cast<size_t>(y) * surface_->pitch);
        uint32_t* dst = reinterpret_cast<uint32_t*>(to + static_cast<size_t>(y) * width_ * 4);
        int x = 0;
        for (; x + 4 <= w; x += 4) {
          Words p;
          std::memcpy(&p, row + x, sizeof p);
          const Words q = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
          std::memcpy(dst + x, &q, sizeof q);
        }
        for (; x < w; ++x) {
          const uint32_t p = row[x];
          dst[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
      }
    } else {
      SDL_ConvertPixels(w, h, surface_->format->format, surface_->pixels, surface_->pitch,
                        SDL_PIXELFORMAT_RGBA32, to, width_ * 4);
    }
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
