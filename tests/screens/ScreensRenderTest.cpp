// Each screen drawn off-screen at the portrait reference size: the screen's panel is drawn where
// its layout puts it and its texts carry ink. With INKBLADE_SHOT_DIR set the pictures are also
// written there as PNG files, for looking at them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "screens/PlayMenuPopup.h"
#include "screens/ScreensFixture.h"
#include "screens/ShopMenu.h"

namespace screens_test {
namespace {

class ScreensRenderTest : public ScreensFixture {
 protected:
  platform::Texture2D Shot(const std::string& name) {
    const auto image = platform::RenderSystem::Current()->CaptureScreen(
        platform::Screen::kReferenceWidth, platform::Screen::kReferenceHeight);
    if (const char* dir = std::getenv("INKBLADE_SHOT_DIR"); dir && *dir) {
      const auto png = image.EncodeToPNG(false);
      platform::Storage::WriteAllBytes(std::filesystem::path(dir) / (name + ".png"), png);
    }
    return image;
  }
  // How many pixels of a row differ clearly from its first pixel (text and edges).
  static int Busy(const platform::Texture2D& image, int y) {
    const auto base = image.GetPixel(0, y);
    int n = 0;
    for (int x = 0; x < image.width(); ++x) {
      const auto c = image.GetPixel(x, y);
      if (std::abs(c.r - base.r) + std::abs(c.g - base.g) + std::abs(c.b - base.b) > 0.2f) ++n;
    }
    return n;
  }
};

TEST_F(ScreensRenderTest, EveryScreenOfTheLevelLoopDrawsItsPanel) {
  profile().LastOpenStage = 3;
  profile().SetStar(0, 1, true);
  profile().SetStar(1, 1, true);
  profile().SetStar(1, 2, true);
  profile().gold = 1250;
  Boot();
  h.RunFrames(30);
  auto menu = Shot("main");

  main().OpenPopup(Popup::StageList);
  h.RunFrames(30);
  auto stages = Shot("stage_list");
  EXPECT_GT(Busy(stages, 640), 100) << "cards with buttons across the middle";

  main().currentLevel = 0;
  main().ChangeState(State::InGameReady);
  h.RunFrames(30);
  auto ready = Shot("ready");
  EXPECT_GT(Busy(ready, 1200), 100) << "the hint, gold hint and preview buttons";
  main().GameStart();
  // A run with two kinds of targets to count.
  LevelManager::currentLevelData.targetObjCount = {0, 3, 0, 1};
  LevelManager::Init(false);
  h.RunFrames(30);
  Shot("hud");

  StateHelper::OpenPauseStatic();
  h.RunFrames(30);
  auto pause = Shot("pause");
  EXPECT_GT(Busy(pause, 640), 100);
  main().ClosePopup();

  LevelManager::StarArray = {true, true, true};
  LevelManager::StarArrayOrigin = {true, false, false};
  LevelManager::rewardGold = 6;
  main().ChangeState(State::InGameResult);
  main().OpenPopup(Popup::ResultSuccess);
  h.RunFrames(90);
  auto success = Shot("result_success");
  EXPECT_GT(Busy(success, 640), 100);

  main().ChangeState(State::InGameResult);
  main().OpenPopup(Popup::ResultFail);
  h.RunFrames(30);
  auto fail = Shot("result_fail");
  EXPECT_GT(Busy(fail, 640), 100);
  (void)menu;
}

// The shop's tabs and the two in-game shops draw their panels and cells.
TEST_F(ScreensRenderTest, TheShopTabsAndTheInGameShopsDrawTheirCells) {
  profile().gold = 120;
  Boot();
  main().ChangeState(State::Shop);
  h.RunFrames(30);
  const char* tabs[] = {"shop_bundles", "shop_gold", "shop_scenes"};
  for (int t = 0; t < 3; ++t) {
    ShopMenu::SelectTab(t);
    h.RunFrames(5);
    const auto image = Shot(tabs[t]);
    // The first row of cells sits just under the tabs (about y = 440 on the reference screen).
    EXPECT_GT(Busy(image, 440), 100) << tabs[t];
  }

  main().ChangeState(State::InGameReady);
  h.RunFrames(30);
  main().OpenInGameHintShop();
  h.RunFrames(40);
  EXPECT_GT(Busy(Shot("hint_shop"), 640), 100) << "the hint shop's cells";
  main().InGameHintHandle.Release();
  main().OpenInGameGoldShop();
  h.RunFrames(40);
  EXPECT_GT(Busy(Shot("gold_shop"), 640), 100) << "the gold shop's cells";
}

}  // namespace
}  // namespace screens_test
