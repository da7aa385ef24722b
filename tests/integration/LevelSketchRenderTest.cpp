// The ready screen's level sketch on the shipped main scene with the real character: the
// level's targets are drawn where the drawing area's mapping puts them, the character's striking
// hand lies on the drawing hand, each object to spare carries its mark, and the setting switches
// the picture off. With INKBLADE_SHOT_DIR
// set the pictures are also written there as PNG files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ScriptedInput.h"
#include "flow/MainManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/storage/Storage.h"
#include "play/LevelSketch.h"
#include "play/SkribeUI.h"
#include "play/ZorProtect.h"
#include "play/ZorTargetItem.h"
#include "profile/PlayerData.h"
#include "support/RealMainScene.h"

namespace {

using platform::Vector2;

class LevelSketchRenderTest : public testing_support::RealMainScene {
 protected:
  ~LevelSketchRenderTest() override { platform::Settings::Set("ready_level_sketch", true); }

  void OpenReady(int level) {
    MainManager::instance->currentLevel = level;
    MainManager::instance->ChangeState(State::InGameReady);
    ASSERT_TRUE(
        h.RunUntil([&] { return h.scene().FindObjectOfType<LevelSketch>() != nullptr; }, 120));
    h.RunFrames(40);
  }

  platform::Texture2D Shot(const std::string& name) {
    const auto image = platform::RenderSystem::Current()->CaptureScreen(
        platform::Screen::kReferenceWidth, platform::Screen::kReferenceHeight);
    if (const char* dir = std::getenv("INKBLADE_SHOT_DIR"); dir && *dir)
      platform::Storage::WriteAllBytes(std::filesystem::path(dir) / (name + ".png"),
                                       image.EncodeToPNG(false));
    return image;
  }

  // A level point on the reference screen, through the sketch's mapping and the UI camera.
  static Vector2 OnScreen(const LevelSketch& sketch, const SkribeUI& area, Vector2 level) {
    const Vector2 local = sketch.levelToLocal().MultiplyPoint(level);
    const auto world = sketch.transform().TransformPoint(platform::Vector3(local));
    const auto screen = area.uiCam->WorldToScreenPoint(world);
    return app::ScriptedInput::ToReference({screen.x, screen.y});
  }

  static float Distance(platform::Color a, platform::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
  }
};

TEST_F(LevelSketchRenderTest, TargetsAreDrawnWhereTheMappingPutsThemAndTheSettingHidesThem) {
  OpenReady(4);
  auto* sketch = h.scene().FindObjectOfType<LevelSketch>();
  auto* area = h.scene().FindObjectOfType<SkribeUI>();
  ASSERT_NE(sketch, nullptr);
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(sketch->built());
  ASSERT_TRUE(area->uiCam && area->hand);

  // The striking hand lies on the drawing hand.
  const Vector2 hand = OnScreen(*sketch, *area, sketch->strikeHand());
  const auto handScreen = area->uiCam->WorldToScreenPoint(area->hand->transform().position());
  const Vector2 handRef = app::ScriptedInput::ToReference({handScreen.x, handScreen.y});
  EXPECT_NEAR(hand.x, handRef.x, 0.5f);
  EXPECT_NEAR(hand.y, handRef.y, 0.5f);

  const auto on = Shot("sketch_on_level5");
  struct Seen {
    Vector2 at;
    platform::Color color;
  };
  std::vector<Seen> targets;
  for (auto* item : sketch->content()->GetComponentsInChildren<ZorTargetItem>(true)) {
    auto* shape = item->gameObject().GetComponent<platform::ShapeRenderer>();
    if (item->IsStar() || !shape) continue;
    const auto m = item->transform().localToWorldMatrix();
    const Vector2 at = OnScreen(*sketch, *area, {m.tx, m.ty});
    // Inside the drawing area, clear of the gauge on its right and the hint text at its top.
    if (at.x < 20 || at.x > 620 || at.y < 230 || at.y > 1000) continue;
    // The colour the sketch fades it to, over an opaque background.
    const auto& w = sketch->washColor;
    const platform::Color c = shape->color;
    targets.push_back({at,
                       {c.r + (w.r - c.r) * sketch->wash, c.g + (w.g - c.g) * sketch->wash,
                        c.b + (w.b - c.b) * sketch->wash, 1}});
  }
  ASSERT_FALSE(targets.empty()) << "level 5 has a target within the drawing area";

  sketch->gameObject().SetActive(false);
  platform::Settings::Set("ready_level_sketch", false);
  sketch->gameObject().SetActive(true);
  EXPECT_FALSE(sketch->built());
  h.RunFrame();
  const auto off = Shot("sketch_off_level5");
  for (const Seen& t : targets) {
    const int x = static_cast<int>(t.at.x), y = static_cast<int>(t.at.y);
    const platform::Color shown = on.GetPixel(x, y), bare = off.GetPixel(x, y);
    EXPECT_GT(Distance(shown, bare), 0.15f) << "a target drawn at " << x << "," << y;
    EXPECT_LT(Distance(shown, t.color), Distance(bare, t.color))
        << "in the target's faded colour at " << x << "," << y;
  }
}

TEST_F(LevelSketchRenderTest, EachObjectToSpareCarriesAMarkWhereTheMappingPutsIt) {
  OpenReady(2);  // vases on the shelves around the strike
  auto* sketch = h.scene().FindObjectOfType<LevelSketch>();
  auto* area = h.scene().FindObjectOfType<SkribeUI>();
  ASSERT_TRUE(sketch && area && sketch->built());
  ASSERT_EQ(sketch->spareMarks().size(),
            sketch->content()->GetComponentsInChildren<ZorProtect>(true).size());
  const auto shot = Shot("sketch_spare_level3");
  int seen = 0;
  for (const Vector2 mark : sketch->spareMarks()) {
    const Vector2 at = OnScreen(*sketch, *area, mark);
    if (at.x < 30 || at.x > 610 || at.y < 240 || at.y > 1000) continue;
    ++seen;
    // The bar crosses the mark's centre; a plain red stands out from the faded picture.
    const platform::Color c =
        shot.GetPixel(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    EXPECT_GT(c.r - std::max(c.g, c.b), 0.35f) << "no mark at " << at.x << "," << at.y;
  }
  EXPECT_GT(seen, 0) << "level 3 has an object to spare within the drawing area";
}

}  // namespace
