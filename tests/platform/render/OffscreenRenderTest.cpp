// Off-screen rendering of a small scene through the SDL software renderer, checked by pixels.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// Colour distance in 0..255 units per channel.
bool Near(Color a, Color b, float tolerance = 8) {
  // Channels are floats from 0 to 1, hence the factor 255; a difference of 0.03 is 7.65 units and
  // passes the default tolerance. Alpha is not compared.
  return std::abs(a.r - b.r) * 255 <= tolerance && std::abs(a.g - b.g) * 255 <= tolerance &&
         std::abs(a.b - b.b) * 255 <= tolerance;
}

// Builds cameras and shapes in the harness's scene and reads pixels back by world position. Px and
// At hold only for a kW x kH capture seen by a camera from MakeCamera, because they repeat its
// position and size as constants.
class OffscreenRenderTest : public ::testing::Test {
 protected:
  testing_support::Harness harness;

  // 180 x 320 pixels: 32 pixels per world unit, world (0, 0) at pixel (90, 160).
  static constexpr int kW = 180, kH = 320;
  // An orthographicSize of 5 is half the view's height, so 320 pixels cover 10 units. Image rows
  // run downwards, hence the minus for y: world (-1.5, 2.5) is pixel (42, 80).
  static Vector2 Px(Vector2 world) { return {90 + world.x * 32, 160 - world.y * 32}; }

  Camera* MakeCamera(const std::string& name, float depth, CameraClearFlags clear) {
    GameObject* go = harness.scene().CreateGameObject(name);
    go->transform().setPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5;
    // Cameras draw in order of rising depth, so a later one lands on top of what the earlier ones
    // drew.
    cam->depth = depth;
    cam->clearFlags = clear;
    cam->backgroundColor = Color::Black();
    return cam;
  }
  ShapeRenderer* MakeShape(ShapeKind kind, Vector2 at, Vector2 size, Color color, int order = 0) {
    GameObject* go = harness.scene().CreateGameObject("shape");
    go->transform().setPosition({at.x, at.y, 0});
    auto* s = go->AddComponent<ShapeRenderer>();
    s->shape = kind;
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
    return s;
  }
  Color At(const Texture2D& image, Vector2 world) {
    const Vector2 p = Px(world);
    return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(OffscreenRenderTest, ShapesLineAndOrderAppearWhereTheCameraPutsThem) {
  MakeCamera("Main Camera", 0, CameraClearFlags::SolidColor);
  MakeShape(ShapeKind::Rectangle, {-1, 2}, {2, 2}, {1, 0, 0, 1});
  // Size is the diameter here. The corner probe below at (1.95, -0.55) is about 0.64 from the
  // centre: beyond the radius of 0.5, yet inside the bounding box.
  MakeShape(ShapeKind::Circle, {1.5f, -1}, {1, 1}, {0, 1, 0, 1});
  // Drawn later by order: the blue square covers the red one's right half.
  MakeShape(ShapeKind::Rectangle, {0, 2}, {1, 1}, {0, 0, 1, 1}, 5);
  GameObject* lineObject = harness.scene().CreateGameObject("line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->SetPositions(std::vector<Vector2>{{-2, -3}, {2, -3}});
  line->SetWidth(0.5f);
  line->SetColor(Color::White());

  const Texture2D image = RenderSystem::Current()->CaptureScreen(kW, kH);
  ASSERT_EQ(image.width(), kW);
  ASSERT_EQ(image.height(), kH);
  EXPECT_TRUE(Near(At(image, {-1.5f, 2.5f}), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(At(image, {0.1f, 2.1f}), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(At(image, {1.5f, -1}), {0, 1, 0, 1}));
  // The circle is round: its bounding box corner stays background.
  EXPECT_TRUE(Near(At(image, {1.95f, -0.55f}), Color::Black()));
  // The line is 0.5 units (16 pixels) thick: inside at ±0.2, outside at ±0.35.
  EXPECT_TRUE(Near(At(image, {0, -3.2f}), Color::White()));
  // World y -2.8 and -3.2 are both 0.2 from the line at y = -3, within its half width of 0.25; the
  // next two probes, 0.35 away, are past it.
  EXPECT_TRUE(Near(At(image, {0, -2.8f}), Color::White()));
  EXPECT_TRUE(Near(At(image, {0, -3.35f}), Color::Black()));
  EXPECT_TRUE(Near(At(image, {0, -2.65f}), Color::Black()));
  EXPECT_TRUE(Near(At(image, {-3, 0}), Color::Black()));
}

TEST_F(OffscreenRenderTest, CanvasDrawsImageAndTextThroughTheUICamera) {
  MakeCamera("Main Camera", 0, CameraClearFlags::SolidColor);
  // Clearing only depth keeps the colours already drawn by the main camera, whose black background
  // is what the probes beside the panel expect.
  Camera* ui = MakeCamera("UI Camera", 1, CameraClearFlags::Depth);
  (void)ui;
  GameObject* canvasObject = harness.scene().CreateGameObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  GameObject* panel = harness.scene().CreateGameObject("Panel", canvasObject);
  auto* prt = panel->AddComponent<RectTransform>();
  prt->sizeDelta = {360, 200};
  prt->anchoredPosition = {0, 300};
  auto* image = panel->AddComponent<Image>();
  image->color = {1, 1, 0, 1};
  GameObject* label = harness.scene().CreateGameObject("Label", canvasObject);
  auto* lrt = label->AddComponent<RectTransform>();
  lrt->sizeDelta = {600, 120};
  lrt->anchoredPosition = {0, -300};
  auto* text = label->AddComponent<Text>();
  // The tag colours one word only. The rest stays in the default white, and FF6000 is about (1,
  // 0.38, 0), so the two parts can be counted separately.
  text->text = "Inkblade <color=#FF6000>sword</color>";
  text->fontSize = 80;
  text->alignment = TextAnchor::MiddleCenter;
  harness.RunFrame();

  const Texture2D shot = RenderSystem::Current()->CaptureScreen(kW, kH);
  // 720 canvas units across 180 pixels: the panel spans pixels 45..135 across, its centre is
  // 300 canvas units (75 px) above the middle.
  EXPECT_TRUE(Near(shot.GetPixel(90, 160 - 75), {1, 1, 0, 1}));
  // Columns 40 and 140 are five pixels outside the panel's edges, which catches a wrong canvas
  // scale as well as a wrong position.
  EXPECT_TRUE(Near(shot.GetPixel(40, 160 - 75), Color::Black()));
  EXPECT_TRUE(Near(shot.GetPixel(140, 160 - 75), Color::Black()));
  // Text: white and orange glyph pixels inside the label's box, none far outside it.
  int white = 0, orange = 0;
  // The label's 600 x 120 units become 150 x 30 pixels, centred 75 pixels below the middle; the
  // loops cover just that box.
  for (int y = 160 + 75 - 15; y <= 160 + 75 + 15; ++y)
    for (int x = 15; x < 165; ++x) {
      const Color c = shot.GetPixel(x, y);
      // Glyph edges blend into the black background, so only well covered pixels reach these
      // thresholds. The low minimum counts below avoid depending on the font's exact shapes.
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++white;
      // The upper bound on green keeps white out, so no pixel is counted twice.
      if (c.r > 0.8f && c.g > 0.2f && c.g < 0.55f && c.b < 0.2f) ++orange;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(orange, 10);
}

TEST_F(OffscreenRenderTest, CameraRendersIntoItsRenderTexture) {
  Camera* cam = MakeCamera("Share Camera", 0, CameraClearFlags::SolidColor);
  cam->backgroundColor = {0, 0, 1, 1};
  MakeShape(ShapeKind::Rectangle, {0, 0}, {2, 2}, {1, 0, 0, 1});
  // The texture has the same 9:16 shape as the capture size but half the resolution: 16 pixels per
  // unit. The 2 x 2 square therefore covers about 32 x 32 pixels around (45, 80), and (5, 5) shows
  // the background.
  cam->targetTexture = std::make_shared<RenderTexture>(90, 160, 24);
  // Rendered directly, without CaptureScreen; the result is read from the camera's own target.
  cam->Render();
  const Texture2D& t = cam->targetTexture->texture();
  ASSERT_EQ(t.width(), 90);
  EXPECT_TRUE(Near(t.GetPixel(45, 80), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(t.GetPixel(5, 5), {0, 0, 1, 1}));
  const auto png = t.EncodeToPNG(false);
  // A PNG starts with an eight-byte signature, so a usable file must be longer than that.
  ASSERT_GT(png.size(), 8u);
  auto decoded = Texture2D::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 90);
  // PNG is lossless, so the decoded centre must still be the red that was rendered.
  EXPECT_TRUE(Near(decoded->GetPixel(45, 80), {1, 0, 0, 1}));
}

}  // namespace
