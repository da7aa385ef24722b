/*
 * Checks how cameras, canvas anchors and a few positioned objects adapt to the screen. The first
 * tests build small scenes by hand, set a screen size and safe area, and compare the results with
 * worked numbers. CameraFix is the centre: it sizes the cameras, places the level and raises
 * onFixComplete, which ButtonPosFix waits for before it moves its button. The last test loads the
 * shipped main scene instead and projects the corners of its visible buttons onto the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/ButtonPosFix.h"
#include "flow/CameraFix.h"
#include "flow/LockCameraY.h"
#include "flow/MainSceneFixture.h"
#include "flow/RotateText.h"
#include "flow/SafeAreafix.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameFit.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"
#include "support/UITestScene.h"

namespace flow_test {
namespace {

using platform::Camera;
using platform::GameObject;
using platform::Screen;

// A fitter over a main camera, the UI camera with its canvas (as the effects camera) and two
// virtual cameras.
struct FitScene {
  // Members are initialised in declaration order, and the ones below depend on it: they use h, and
  // ui finds by name a camera that exists only once MakeUIRoot has run for canvas.
  testing_support::Harness& h;
  GameObject* canvas = ui_test::MakeUIRoot(h);
  Camera* ui = GameObject::Find("UI Camera")->GetComponent<Camera>();
  Camera* main = h.scene().CreateGameObject("Main Camera")->AddComponent<Camera>();
  std::vector<platform::VirtualCamera*> vcams{
      h.scene().CreateGameObject("CM Center")->AddComponent<platform::VirtualCamera>(),
      h.scene().CreateGameObject("CM Running")->AddComponent<platform::VirtualCamera>()};
  CameraFix* fix = nullptr;
  int fits = 0;

  explicit FitScene(testing_support::Harness& harness) : h(harness) {
    // Starts at a size that no case expects, so a fit that left this camera out would fail the
    // checks.
    vcams[1]->orthographicSize = 4;
    GameObject* holder = h.scene().CreateGameObject("ScreenFit");
    // Inactive while the fields are filled in, so the fixer does not start work with its cameras
    // and canvas unset; Start activates it.
    holder->SetActive(false);
    fix = holder->AddComponent<CameraFix>();
    fix->cam = main;
    fix->camFx = ui;
    for (auto* v : vcams) fix->vcam.emplace_back(v);
    fix->canvasroot = canvas->GetComponent<platform::RectTransform>();
    // The event belongs to the class, not to this fixer, so the count goes up on any raise of it
    // while the handler is attached.
    CameraFix::onFixComplete.Add([this] { ++fits; });
  }
  void Start() {
    fix->gameObject().SetActive(true);
    h.RunFrame();
  }
};

// The expected size is the larger of the one that fits 720 units across and a floor, which is 5
// for the cameras and 5.625 for the virtual ones. At 3:4 the width alone would need only 720 /
// 0.75 / 128 / 2 = 3.75, so both floors hold; at 9:19.5 it needs 6.09, above both.
TEST(CameraFixTest, TallScreensKeepTheWholeWidthAndWideOnesTheReferenceHeight) {
  struct Case {
    int w, h;
    float cameras, virtualCameras;
  } cases[] = {
      // 9:19.5 (aspect 0.4615): 720 / 0.4615 / 128 / 2 = 6.09 on every camera.
      {1080, 2340, 6.0938f, 6.0938f},
      {720, 1280, 5, 5.625f},
      {1536, 2048, 5, 5.625f},  // 3:4
  };
  for (const Case& c : cases) {
    testing_support::Harness h;
    // Set before the fixer is activated, so the first fit already sees this size and the count
    // below stays at one.
    Screen::SetSize(c.w, c.h);
    FitScene scene(h);
    scene.Start();
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(scene.main->orthographicSize, c.cameras, 1e-3);
    EXPECT_NEAR(scene.ui->orthographicSize, c.cameras, 1e-3);
    for (auto* v : scene.vcams) EXPECT_NEAR(v->orthographicSize, c.virtualCameras, 1e-3);
    EXPECT_EQ(scene.fits, 1);
    // The whole 720-unit width is in view, at 128 canvas units per world unit.
    auto* canvas = scene.canvas->GetComponent<platform::Canvas>();
    // On the tall screen the canvas is 720 x 1560 units, on the 3:4 one 960 x 1280, so one side
    // may exceed the reference but neither falls short. The half unit absorbs rounding.
    EXPECT_GE(canvas->size().x, 720 - 0.5f);
    EXPECT_GE(canvas->size().y, 1280 - 0.5f);
    EXPECT_NEAR(canvas->scaleFactor(), 128, 0.05f);
  }
}

TEST(CameraFixTest, TheLevelSitsLineHeightAboveTheSafeAreaAndAResizeFitsAgain) {
  testing_support::Harness h;
  // 900 x 2000 holds a canvas 1600 units high; the safe area's bottom is 5 % up the screen.
  Screen::SetSize(900, 2000);
  Screen::SetSafeArea({0, 100, 900, 1800});
  FitScene scene(h);
  GameObject* ingame = h.scene().CreateGameObject("Ingame");
  // The height of 9 is there to be replaced by the fit, while x and z must come through unchanged.
  ingame->transform().setPosition({1.5f, 9, 2});
  auto* frame = ui_test::MakeImage(h, scene.canvas, "Frame", {0, 0}, {0, 0})
                    ->GetComponent<platform::RectTransform>();
  scene.fix->ingameTransform = ingame;
  scene.fix->contentFrame = frame;
  scene.fix->lineHeight = 200;
  scene.Start();
  EXPECT_NEAR(scene.canvas->GetComponent<platform::Canvas>()->size().y, 1600, 0.5f);
  // Worked through: 0.05 * 1600 = 80 units up to the safe area, plus 200 for the line, minus 800
  // because the world origin is at mid-canvas, gives -520 units, or -4.0625 world units.
  EXPECT_FLOAT_EQ(CameraFix::IngameY(0.05f, 1600, 200), (0.05f * 1600 + 200 - 800) / 128);
  const platform::Vector3 p = ingame->transform().position();
  EXPECT_NEAR(p.y, (0.05f * 1600 + 200 - 800) / 128, 1e-4);
  EXPECT_FLOAT_EQ(p.x, 1.5f);
  EXPECT_FLOAT_EQ(p.z, 2);
  EXPECT_FLOAT_EQ(frame->anchorMin.y, 0.05f);
  EXPECT_FLOAT_EQ(frame->anchorMax.y, 0.95f);

  // The window becomes a 3:4 tablet without a notch: fitted again on the next frame.
  Screen::SetSize(1536, 2048);
  Screen::SetSafeArea({0, 0, 1536, 2048});
  // Size and safe area both change before this one frame, so they lead to a single new fit and the
  // count reaches two, not three.
  h.RunFrame();
  EXPECT_EQ(scene.fits, 2);
  EXPECT_FLOAT_EQ(scene.main->orthographicSize, 5);
  // The canvas is now 1280 high and the safe area starts at 0, so the level sits at (200 - 640) /
  // 128 = -3.4375.
  EXPECT_NEAR(ingame->transform().position().y, (200.0f - 640) / 128, 1e-4);
}

TEST(LockCameraYTest, TheCameraFollowsSidewaysAtAFixedHeight) {
  testing_support::Harness h;
  GameObject* target = h.scene().CreateGameObject("Target");
  target->transform().setPosition({3, 7, 0});
  GameObject* go = h.scene().CreateGameObject("CM Running");
  auto* vcam = go->AddComponent<platform::VirtualCamera>();
  vcam->follow = target;
  vcam->followOffset = {1.5f, 1.6f, -10};
  go->AddComponent<LockCameraY>()->m_YPosition = 0.5f;
  // Updated directly rather than through a frame. Follow and offset alone would give a height of 7
  // + 1.6 = 8.6; the lock replaces it with 0.5 and leaves x at 3 + 1.5.
  vcam->UpdateCameraState(0.02f);
  EXPECT_FLOAT_EQ(vcam->state().finalPosition().x, 4.5f);
  EXPECT_FLOAT_EQ(vcam->state().finalPosition().y, 0.5f);
}

TEST(SafeAreafixTest, ARootIsAnchoredToTheSafeAreaWhenEnabledAndWhenItChanges) {
  testing_support::Harness h;
  Screen::SetSize(720, 1560);
  Screen::SetSafeArea({0, 68, 720, 1404});
  GameObject* canvas = ui_test::MakeUIRoot(h);
  GameObject* root = ui_test::MakeImage(h, canvas, "Root", {0, 0}, {0, 0});
  root->SetActive(false);
  root->AddComponent<SafeAreafix>();
  auto* rect = root->GetComponent<platform::RectTransform>();
  // The anchors are checked straight after this call, with no frame in between, so they have to be
  // set during activation itself.
  root->SetActive(true);
  EXPECT_FLOAT_EQ(rect->anchorMin.y, 68.0f / 1560);
  EXPECT_FLOAT_EQ(rect->anchorMax.y, 1472.0f / 1560);
  EXPECT_FLOAT_EQ(rect->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
  // A change while the object is already active is picked up on the next frame. The right anchor
  // becomes (40 + 640) / 720.
  Screen::SetSafeArea({40, 0, 640, 1560});
  h.RunFrame();
  EXPECT_FLOAT_EQ(rect->anchorMin.x, 40.0f / 720);
  EXPECT_FLOAT_EQ(rect->anchorMax.x, 680.0f / 720);
  EXPECT_FLOAT_EQ(rect->anchorMin.y, 0);
}

TEST(ButtonPosFixTest, TwoFramesAfterTheFirstFitTheButtonTakesTheObjectsScreenHeightOnce) {
  testing_support::Harness h;
  GameObject* canvas = ui_test::MakeUIRoot(h);
  GameObject* camera = h.scene().CreateGameObject("Main Camera");
  camera->setTag("MainCamera");
  camera->transform().setPosition({0, 0, -10});
  camera->AddComponent<Camera>();
  GameObject* target = h.scene().CreateGameObject("Target");
  target->transform().setPosition({2, 1, 0});  // 128 units above the centre, right of it
  auto* button = ui_test::MakeImage(h, canvas, "Button", {-100, -300}, {100, 100})
                     ->GetComponent<platform::RectTransform>();
  auto* fix = canvas->AddComponent<ButtonPosFix>();
  fix->root = canvas->GetComponent<platform::RectTransform>();
  fix->button = button;
  fix->target = target;
  fix->offsetY = 40;
  // Raised by hand, as no CameraFix exists in this scene.
  CameraFix::onFixComplete();
  h.RunFrame();
  EXPECT_FLOAT_EQ(button->anchoredPosition.y, -300) << "waits two frames";
  h.RunFrames(2);
  // The target's height of 128 units plus the offset of 40. Only the height is taken over: x stays
  // at -100 although the target is to the right of the centre.
  EXPECT_NEAR(button->anchoredPosition.y, 128 + 40, 0.01f);
  EXPECT_FLOAT_EQ(button->anchoredPosition.x, -100);
  // Following the target again would put the button at -256 + 40 = -216, so staying at 168 shows
  // that the second event was ignored.
  target->transform().setPosition({0, -2, 0});
  CameraFix::onFixComplete();
  h.RunFrames(3);
  EXPECT_NEAR(button->anchoredPosition.y, 168, 0.01f) << "acts once";
}

TEST(RotateTextTest, SpinsClockwiseWithGameTimeAndStopsWhilePaused) {
  testing_support::Harness h;
  GameObject* go = h.scene().CreateGameObject("Spinner");
  go->AddComponent<RotateText>();
  h.RunSeconds(0.5);
  const float at = go->transform().localRotation();
  EXPECT_NEAR(at, -300 * platform::Time::time(), 1e-2);
  // Keeps the comparison above from passing trivially with both sides near zero; half a second
  // should give about -150 degrees.
  EXPECT_LT(at, -100);
  platform::Time::SetTimeScale(0);
  h.RunFrames(10);
  EXPECT_FLOAT_EQ(go->transform().localRotation(), at);
}

// The shipped main scene on a notched 9:19.5 phone and a 3:4 tablet: every button shown on the
// menu and on the ready screen lies inside the safe area.
class ScreenFitSceneTest : public MainSceneFixture {
 protected:
  void ExpectButtonsInsideTheSafeArea(const std::string& where) {
    const platform::ScreenRect safe = Screen::safeArea();
    int seen = 0;
    for (auto* button : h.scene().FindObjectsOfType<platform::Button>()) {
      if (!button->gameObject().activeInHierarchy()) continue;
      auto* rect = button->gameObject().GetComponent<platform::RectTransform>();
      auto* canvas = rect ? rect->gameObject().GetComponentInParent<platform::Canvas>() : nullptr;
      // Without a camera on the root canvas there is nothing to project the corners with, so such
      // buttons are skipped and not counted.
      if (!canvas || !canvas->rootCanvas()->camera()) continue;
      const Camera* camera = canvas->rootCanvas()->camera();
      platform::Vector3 corners[4];
      rect->GetWorldCorners(corners);
      for (const auto& corner : corners) {
        const platform::Vector3 p = camera->WorldToScreenPoint(corner);
        EXPECT_GE(p.x, safe.x - 0.5f) << where << ": " << button->gameObject().path();
        EXPECT_LE(p.x, safe.x + safe.width + 0.5f) << where << ": " << button->gameObject().path();
        EXPECT_GE(p.y, safe.y - 0.5f) << where << ": " << button->gameObject().path();
        EXPECT_LE(p.y, safe.y + safe.height + 0.5f) << where << ": " << button->gameObject().path();
      }
      ++seen;
    }
    // Guards against an empty pass: if no buttons were found or all were skipped, the corner
    // checks would never run.
    EXPECT_GT(seen, 3) << where;
  }
};

TEST_F(ScreenFitSceneTest, MenuAndReadyScreenButtonsStayInsideTheSafeArea) {
  struct Case {
    int w, h;
    platform::SafeInsets insets;
  } cases[] = {
      {1080, 2340, {0, 132, 0, 102}},  // a notched 9:19.5 phone
      {1536, 2048, {0, 60, 0, 40}},    // a 3:4 tablet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Applied before Boot, so the scene is loaded with this screen and its insets already in
    // place.
    platform::FrameFit::For(c.w, c.h, c.insets).Apply();
    SettledProfile();
    Boot();
    h.RunFrames(3);
    ExpectButtonsInsideTheSafeArea("menu");
    main().currentLevel = 0;
    main().ChangeState(State::InGameReady);
    h.RunFrames(30);
    ExpectButtonsInsideTheSafeArea("ready screen");
    // Leaves the ready screen before the next case loads the scene again.
    main().ChangeState(State::Main);
    h.RunFrames(3);
  }
}

}  // namespace
}  // namespace flow_test
