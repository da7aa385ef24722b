// The software backend's own fills against what SDL's triangles draw: the same pixels covered
// (centres inside), the clip kept, a translucent shape blended once, and a triangle reaching far
// past the target still drawn where it shows; its own triangles against SDL's, pixel for pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "platform/render/SdlRenderBackend.h"
#include "support/Harness.h"

using namespace platform;

namespace {

constexpr int kSize = 64;

int CountCovered(const Texture2D& image, Color background) {
  int n = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (!(image.GetPixel(x, y) == background)) ++n;
  return n;
}

// Draws `corners` (a convex polygon) as a fan of triangles with per-corner colours that are all
// `color` except for a tiny difference, which keeps them off the one-colour fills.
Texture2D AsTriangles(const std::vector<Vector2>& corners, Color color) {
  auto backend = SdlRenderBackend::CreateOffscreen(kSize, kSize);
  backend->Begin(kSize, kSize);
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  for (size_t i = 0; i < corners.size(); ++i) {
    Color c = color;
    if (i == 0) c.r = std::max(0.0f, c.r - 1.0f / 255);
    vertices.push_back({corners[i], c, {}});
  }
  for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i)
    indices.insert(indices.end(), {0, i, i + 1});
  backend->DrawGeometry(nullptr, vertices, indices);
  backend->End();
  return backend->ReadPixels();
}

Texture2D AsFill(const std::vector<Vector2>& corners, Color color,
                 std::optional<PixelRect> clip = std::nullopt) {
  auto backend = SdlRenderBackend::CreateOffscreen(kSize, kSize);
  backend->Begin(kSize, kSize);
  backend->SetClip(clip);
  EXPECT_TRUE(backend->FillPolygon(corners, color));
  backend->End();
  return backend->ReadPixels();
}

TEST(SdlRenderBackendTest, FillsCoverThePixelsTheTrianglesCover) {
  testing_support::Harness h;
  const Color red{1, 0, 0, 1};
  struct Case {
    const char* name;
    std::vector<Vector2> corners;
  };
  const std::vector<Case> cases = {
      {"sliver", {{2.3f, 60.2f}, {61.7f, 3.1f}, {62.9f, 9.4f}}},
      {"octagon", {{20, 10}, {40, 10}, {50, 25}, {50, 40}, {40, 52}, {20, 52}, {10, 40}, {10, 25}}},
      {"far past the target", {{-5000, 30.2f}, {5000, 20.2f}, {5000, 40.2f}}},
  };
  for (const auto& c : cases) {
    const int triangles = CountCovered(AsTriangles(c.corners, red), Color{0, 0, 0, 0});
    const int fill = CountCovered(AsFill(c.corners, red), Color{0, 0, 0, 0});
    EXPECT_GT(triangles, 0) << c.name;
    // Edge pixels may go either way where SDL rounds the corners; no more.
    EXPECT_NEAR(fill, triangles, 2 + triangles / 25) << c.name;
  }
}

TEST(SdlRenderBackendTest, AFillKeepsToTheClipAndBlendsATranslucentShapeOnce) {
  testing_support::Harness h;
  // A half-transparent square: each pixel blended once, its diagonal too.
  const std::vector<Vector2> square = {{8, 8}, {56, 8}, {56, 56}, {8, 56}};
  const auto image = AsFill(square, Color{0, 0, 1, 0.5f}, PixelRect{0, 0, 32, 64});
  EXPECT_NEAR(image.GetPixel(20, 20).b, 0.5f, 2.0f / 255);
  EXPECT_NEAR(image.GetPixel(31, 31).b, 0.5f, 2.0f / 255);  // on the diagonal
  EXPECT_EQ(image.GetPixel(40, 20).a, 0.0f);                // outside the clip
  EXPECT_EQ(image.GetPixel(4, 20).a, 0.0f);                 // outside the square
}

// The same random frame drawn by the backend's own triangles and by SDL's: overlapping
// triangles of both windings, opaque, translucent and invisible, plain and textured with tints,
// at fractional and far-off corners, a few with colours that vary across them (which SDL
// draws in both), the clip changing on the way.
TEST(SdlRenderBackendTest, OwnTrianglesDrawTheSamePixelsAsSdl) {
  testing_support::Harness h;
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  Texture2D texture(13, 7);
  for (auto& byte : texture.mutablePixels()) byte = static_cast<uint8_t>(random() & 0xFF);
  texture.Apply();
  struct Draw {
    bool textured;
    std::vector<RenderVertex> vertices;
    std::optional<PixelRect> clip;
    std::vector<int> indices = {0, 1, 2};
  };
  std::vector<Draw> draws;
  for (int i = 0; i < 300; ++i) {
    Draw d;
    d.textured = i % 3 == 0;
    const float alphas[] = {1, 0, uniform(0, 1), 217.0f / 255};
    Color c{uniform(0, 1), uniform(0, 1), uniform(0, 1), alphas[i % 4]};
    if (d.textured && i % 2 == 0) c = Color::White();
    const float reach = i % 10 == 0 ? 400 : 40;
    const Vector2 centre{uniform(-10, kSize + 10), uniform(-10, kSize + 10)};
    for (int k = 0; k < 3; ++k) {
      Color corner = c;
      if (i % 17 == 0 && k == 1) corner.g = 1 - corner.g;
      d.vertices.push_back({centre + Vector2{uniform(-reach, reach), uniform(-reach, reach)},
                            corner,
                            {uniform(0, 1), uniform(0, 1)}});
    }
    if (i % 50 == 25) d.clip = PixelRect{5, 9, 40, 30};
    if (i % 7 == 3) {
      // A texture over an upright rectangle, as images and texts draw: some at the texture's
      // own size the right way up (as texts draw), some stretched or upside down.
      const bool own = i % 2 == 1;
      const Vector2 lo = centre;
      const Vector2 hi =
          own ? centre + Vector2{13.5f, 7.25f} : centre + Vector2{uniform(2, 30), uniform(2, 30)};
      const float top = own ? 0.0f : 1.0f;
      d.textured = true;
      // Corners mostly in the order DrawContext gives them (bottom left first), some from
      // the top left.
      d.vertices = {{{lo.x, hi.y}, c, {0, 1 - top}},
                    {hi, c, {1, 1 - top}},
                    {{hi.x, lo.y}, c, {1, top}},
                    {lo, c, {0, top}}};
      if (i % 5 == 0) std::rotate(d.vertices.begin(), d.vertices.begin() + 3, d.vertices.end());
      d.indices = {0, 1, 2, 0, 2, 3};
    }
    draws.push_back(std::move(d));
  }
  auto render = [&](bool own) {
    auto backend = SdlRenderBackend::CreateOffscreen(kSize, kSize);
    backend->SetOwnTriangles(own);
    backend->Begin(kSize, kSize);
    backend->Clear(Color{0.2f, 0.4f, 0.6f, 0.8f}, {0, 0, kSize, kSize});
    for (const auto& d : draws) {
      if (d.clip) backend->SetClip(d.clip);
      backend->DrawGeometry(d.textured ? &texture : nullptr, d.vertices, d.indices);
      if (d.clip) backend->SetClip(std::nullopt);
    }
    backend->End();
    return backend->ReadPixels();
  };
  const Texture2D own = render(true), sdl = render(false);
  int differing = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (own.GetPixelRGBA8(x, y) != sdl.GetPixelRGBA8(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
  EXPECT_GT(CountCovered(sdl, Color{0.2f, 0.4f, 0.6f, 0.8f}), kSize * kSize / 2) << "drawn at all";
}

}  // namespace
