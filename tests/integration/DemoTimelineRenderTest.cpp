// The demo scene drawn off-screen: the virtual camera frames it, the skeleton's shapes appear
// where the timeline walked it, and the sword sits in the raised hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/Harness.h"

using namespace platform;

namespace {

constexpr int kW = 360, kH = 640;

bool Near(Color a, Color b, float tolerance = 10) {
  return std::abs(a.r - b.r) * 255 <= tolerance && std::abs(a.g - b.g) * 255 <= tolerance &&
         std::abs(a.b - b.b) * 255 <= tolerance;
}

}  // namespace

TEST(DemoTimelineRenderTest, TheWalkedSkeletonIsDrawnThroughTheVirtualCamera) {
  testing_support::Harness harness({.scene = "demo_timeline"});
  harness.RunFrames(120);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4.5f);  // the virtual camera's lens
  EXPECT_FLOAT_EQ(camera->transform().position().y, 0.5f);

  Texture2D image = RenderSystem::Current()->CaptureScreen(kW, kH);
  if (const char* dir = std::getenv("INKBLADE_SNAPSHOT_DIR")) {
    const auto png = image.EncodeToPNG(false);
    std::ofstream(std::string(dir) + "/demo_timeline.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  const float ppu = kH / 9.0f;  // 4.5 units above and below the centre
  auto at = [&](Vector2 world) {
    return image.GetPixel(static_cast<int>(kW / 2 + world.x * ppu),
                          static_cast<int>(kH / 2 - (world.y - 0.5f) * ppu));
  };
  const Color body = *Color::FromHex("#3A6FD8");
  const Color sky = *Color::FromHex("#BFE3F2");
  EXPECT_TRUE(Near(at({1.2f, -0.45f}), body));  // the torso, where the walk ended
  EXPECT_TRUE(Near(at({-2.2f, -0.45f}), sky));  // nothing left where it started
  EXPECT_TRUE(Near(at({0, -1.75f}), *Color::FromHex("#6BA368")));  // the ground

  // The sword follows the raised hand: its blade colour is found around the hand bone.
  Vector2 hand;
  ASSERT_TRUE(GameObject::Find("Character")
                  ->GetComponent<SkeletonAnimation>()
                  ->BoneWorldPosition("hand", hand));
  const Color blade = *Color::FromHex("#C8CCD4");
  bool found = false;
  for (float dx = -0.6f; dx <= 0.6f && !found; dx += 0.02f)
    for (float dy = -0.6f; dy <= 0.6f && !found; dy += 0.02f)
      found = Near(at({hand.x + dx, hand.y + dy}), blade, 6);
  EXPECT_TRUE(found);
}
