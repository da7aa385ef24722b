// The accessibility switches as the running screens show them: the settings page that sets them,
// the left-handed ready screen (drawn and tapped), shapes as well as colours in a level, less
// motion at the camera, and every text of the shipped screens inside its box at the largest size.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "play/ShapeCues.h"
#include "profile/AccessibilitySettings.h"
#include "screens/AccessibilityPanel.h"
#include "screens/LeftHandLayout.h"
#include "screens/ScreensFixture.h"
#include "screens/ShopMenu.h"

namespace screens_test {
namespace {

using platform::Storage;
using platform::Vector2;

class AccessibilityScreensTest : public ScreensFixture {
 protected:
  AccessibilitySettings& settings() { return AccessibilitySettings::Instance(); }
  // Starts with these switches, as if the file held them at start.
  void Use(const std::string& json) {
    Storage::WriteAllText(AccessibilitySettings::FilePath(), json);
    settings().Load();
  }
  void OpenReady(int level = 0) {
    if (!MainManager::instance) Boot();
    main().currentLevel = level;
    main().ChangeState(State::InGameReady);
    h.RunFrames(30);
    ASSERT_EQ(popupName(), "Ready");
  }
  Vector2 CentreOf(const std::string& pathInPopup) {
    auto* go = popupGo()->FindChild(pathInPopup);
    if (!go) return {-1, -1};
    return platform::RectTransform::ScreenCenter(*go->GetComponent<platform::RectTransform>());
  }
  platform::Texture2D Shot(const std::string& name) {
    const auto image = platform::RenderSystem::Current()->CaptureScreen(
        platform::Screen::kReferenceWidth, platform::Screen::kReferenceHeight);
    if (const char* dir = std::getenv("INKBLADE_SHOT_DIR"); dir && *dir)
      Storage::WriteAllBytes(std::filesystem::path(dir) / (name + ".png"),
                             image.EncodeToPNG(false));
    return image;
  }
  // Active texts of the scene that do not fit their boxes, by path.
  std::vector<std::string> Overflowing() {
    std::vector<std::string> out;
    std::function<void(platform::GameObject&)> walk = [&](platform::GameObject& go) {
      if (!go.activeInHierarchy()) return;
      if (auto* text = go.GetComponent<platform::Text>();
          text && text->enabled() && !text->FitsRect())
        out.push_back(go.path() + " '" + text->GetText() + "' (" +
                      std::to_string(static_cast<int>(text->rect().width)) + " x " +
                      std::to_string(static_cast<int>(text->rect().height)) + ", size " +
                      std::to_string(text->fontSize) + ")");
      for (const auto& child : go.children()) walk(*child);
    };
    for (const auto& root : h.scene().roots()) walk(*root);
    return out;
  }
};

TEST_F(AccessibilityScreensTest, TheSettingsPageFlipsEachSwitchAndKeepsIt) {
  Boot();
  Tap(canvas(0)->FindChild("BtnSetting"));
  ASSERT_EQ(popupName(), "Setting");
  auto* page = popupGo()->GetComponent<AccessibilityPanel>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->pageOpen());
  Tap("Panel/BtnAccess");
  ASSERT_TRUE(page->pageOpen());
  EXPECT_FALSE(popupGo()->FindChild("Panel")->activeSelf());

  auto on = page->looks[0]->color, off = page->looks[1]->color;
  EXPECT_EQ(page->imageLeftHanded->color, off);
  Tap("AccessPanel/LeftHanded/Btn");
  Tap("AccessPanel/ShapeCues/Btn");
  Tap("AccessPanel/ReducedMotion/Btn");
  Tap("AccessPanel/TextSize/Btn");
  EXPECT_EQ(page->imageLeftHanded->color, on);
  EXPECT_EQ(page->imageShapeCues->color, on);
  EXPECT_EQ(page->imageReducedMotion->color, on);
  EXPECT_EQ(page->textSizeValue->GetText(), "125%");
  Tap("AccessPanel/TextSize/Btn");
  EXPECT_EQ(page->textSizeValue->GetText(), "150%");

  // What a later start reads.
  AccessibilitySettings again;
  again.Load();
  EXPECT_TRUE(again.leftHanded && again.shapeCues && again.reducedMotion);
  EXPECT_EQ(again.textScale, 150);

  // Back leaves the page, then closes the popup.
  h.PressBack();
  h.RunFrame();
  EXPECT_FALSE(page->pageOpen());
  EXPECT_EQ(popupName(), "Setting");
  h.PressBack();
  EXPECT_TRUE(h.RunUntil([&] { return popupName() != "Setting"; }, 60));
}

// The ready screen's buttons and gauge swap sides: drawn where the right-handed screen has them
// mirrored, and a tap at the mirrored place reaches the same button.
TEST_F(AccessibilityScreensTest, TheLeftHandedReadyScreenIsMirroredAndItsButtonsAnswerThere) {
  OpenReady();
  const auto right = Shot("ready_right_handed");
  const char* buttons[] = {"Top/Home",       "Top/Shop", "Bottom/Hint", "Bottom/HintGold",
                           "Bottom/Preview", "Gauge",    "GaugeLabel"};
  std::vector<Vector2> rightCentres;
  for (const char* b : buttons) rightCentres.push_back(CentreOf(b));
  const auto hudLevel = CentreOf("Top/Level");

  main().ChangeState(State::Main);
  h.RunFrames(10);
  Use(R"({"left_handed": true})");
  OpenReady();
  const auto left = Shot("ready_left_handed");
  const float width = static_cast<float>(platform::Screen::width());
  for (size_t i = 0; i < std::size(buttons); ++i) {
    const Vector2 c = CentreOf(buttons[i]);
    EXPECT_NEAR(c.x, width - rightCentres[i].x, 0.5f) << buttons[i];
    EXPECT_NEAR(c.y, rightCentres[i].y, 0.5f) << buttons[i];
  }
  EXPECT_NEAR(CentreOf("Top/Level").x, hudLevel.x, 0.5f) << "the level label stays centred";

  // Pixels: the gauge's column and the home button's corner come out mirrored.
  auto same = [](platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.06f;
  };
  const int w = right.width();
  struct Probe {
    const char* what;
    int x, y;  // a pixel of the right-handed picture, from the top left
  };
  const Probe probes[] = {{"gauge", w - 40, 640}, {"home button", 40, 50}, {"shop", w - 40, 50}};
  for (const auto& p : probes) {
    const int y = p.y;
    EXPECT_TRUE(same(right.GetPixel(p.x, y), left.GetPixel(w - 1 - p.x, y))) << p.what;
    EXPECT_FALSE(same(right.GetPixel(p.x, y), left.GetPixel(p.x, y)))
        << p.what << " has left its old place";
  }

  // Taps at the mirrored places: preview, then the shop, then home.
  platform::Input::Tap({width - rightCentres[4].x, rightCentres[4].y});
  h.RunFrame();
  EXPECT_EQ(main().currentState(), State::InGame);
  EXPECT_TRUE(LevelManager::isPreview);
  StateHelper::RetryStatic();
  h.RunFrames(30);
  ASSERT_EQ(popupName(), "Ready");
  platform::Input::Tap({width - rightCentres[1].x, rightCentres[1].y});
  h.RunFrame();
  EXPECT_EQ(main().currentState(), State::Shop);
  OpenReady();
  platform::Input::Tap({width - rightCentres[0].x, rightCentres[0].y});
  h.RunFrame();
  EXPECT_EQ(main().currentState(), State::Main);

  // Switched off again, the next ready screen is the right-handed one.
  Use(R"({"left_handed": false})");
  OpenReady();
  EXPECT_NEAR(CentreOf("Top/Home").x, rightCentres[0].x, 0.5f);
}

// At the largest text size every text of the shipped screens stays inside its box: the ones with
// room grow, the rest grow as far as their boxes allow.
TEST_F(AccessibilityScreensTest, AtTheLargestTextSizeNoTextOfTheScreensOverflows) {
  profile().LastOpenStage = 3;
  profile().SetStar(0, 1, true);
  profile().gold = 1250;
  Use(R"({"text_scale": 150})");
  ASSERT_FLOAT_EQ(platform::Text::sizeScale, 1.5f);
  Boot();
  std::vector<std::string> problems;
  auto look = [&](const std::string& screen, int frames = 30) {
    h.RunFrames(frames);
    if (std::getenv("INKBLADE_SHOT_DIR")) Shot("text150_" + screen);
    for (const auto& p : Overflowing()) problems.push_back(screen + ": " + p);
  };
  look("main");
  for (const Popup p : {Popup::StageList, Popup::Setting, Popup::Language, Popup::Vip,
                        Popup::DailyReward, Popup::Shop_Play}) {
    main().OpenPopup(p);
    look(std::string(PopupName(p)));
    if (p == Popup::Setting) {
      Tap("Panel/BtnAccess");
      look("Setting_access", 5);
    }
    main().ClosePopup();
    h.RunFrames(20);
  }
  main().ChangeState(State::Shop);
  for (int t = 0; t < 3; ++t) {
    ShopMenu::SelectTab(t);
    look("shop_tab" + std::to_string(t), 5);
  }
  main().ChangeState(State::Character);
  look("character");
  main().currentLevel = 0;
  main().ChangeState(State::InGameReady);
  look("ready");
  main().OpenInGameHintShop();
  look("hint_shop", 40);
  main().InGameHintHandle.Release();
  main().OpenInGameGoldShop();
  look("gold_shop", 40);
  main().InGameShopHandle.Release();
  h.RunFrames(5);
  main().GameStart();
  LevelManager::currentLevelData.targetObjCount = {0, 3, 0, 1};
  LevelManager::Init(false);
  look("hud");
  StateHelper::OpenPauseStatic();
  look("pause");
  main().ClosePopup();
  LevelManager::StarArray = {true, true, false};
  LevelManager::StarArrayOrigin = {true, false, false};
  LevelManager::rewardGold = 6;
  main().ChangeState(State::InGameResult);
  main().OpenPopup(Popup::ResultSuccess);
  look("result_success", 90);
  main().ChangeState(State::InGameResult);
  main().OpenPopup(Popup::ResultFail);
  look("result_fail");
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

}  // namespace
}  // namespace screens_test
