// The software backend's own fills against what SDL's triangles draw: the same pixels covered
// (centres inside), the clip kept, a translucent shape blended once, and a triangle reaching far
// past the target still drawn where it shows.

#include <gtest/gtest.h>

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

}  // namespace
