// A skeleton drawn off-screen: attachments land on their bones, skins change what is drawn and
// a negative horizontal scale mirrors the figure.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// 180 x 320 pixels: 32 pixels per world unit, world (0, 0) at pixel (90, 160).
constexpr int kW = 180, kH = 320;

// A 1 x 1 box on a bone 2 units right of the root, turned 90° so a box offset of (1, 0)
// along the bone ends up 1 unit above it; a "red" skin recolours the box.
std::shared_ptr<const SkeletonData> Flag() {
  return SkeletonData::FromJson(nlohmann::json::parse(R"({
    "bones": [{"name": "root"}, {"name": "pole", "parent": "root", "x": 2, "rotation": 90}],
    "slots": [{"name": "flag", "bone": "pole", "attachment": "cloth"}],
    "skins": {"default": {"flag": {"cloth": {"shape": "box", "size": [1, 1], "offset": [1, 0],
                                             "color": "#0000FF"}}},
              "red": {"flag": {"cloth": {"shape": "box", "size": [1, 1], "offset": [1, 0],
                                         "color": "#FF0000"}}}}
  })"),
                                "flag.json");
}

struct World {
  testing_support::Harness harness;
  SkeletonAnimation* figure;
  World() {
    GameObject* cam = harness.scene().CreateGameObject("Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    figure = harness.scene().CreateGameObject("Flag")->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(Flag());
  }
  // The pixel's colour as "#RRGGBB" (alpha left out).
  std::string At(Vector2 world) {
    Texture2D image = RenderSystem::Current()->CaptureScreen(kW, kH);
    Color c =
        image.GetPixel(static_cast<int>(90 + world.x * 32), static_cast<int>(160 - world.y * 32));
    c.a = 1;
    char buffer[10];
    return std::string(c.ToHex(buffer).substr(0, 7));
  }
};

}  // namespace

TEST(SkeletonRenderTest, AttachmentsFollowBonesSkinsAndFacing) {
  World w;
  EXPECT_EQ(w.At({2, 1}), "#0000FF");
  EXPECT_EQ(w.At({3, 0}), "#000000");  // not along the unturned bone
  EXPECT_TRUE(w.figure->SetSkin("red"));
  w.figure->SetSlotsToSetupPose();
  w.figure->RefreshPose();
  EXPECT_EQ(w.At({2, 1}), "#FF0000");
  w.figure->skeleton()->setScaleX(-1);
  w.figure->RefreshPose();
  EXPECT_EQ(w.At({-2, 1}), "#FF0000");
  EXPECT_EQ(w.At({2, 1}), "#000000");
}
