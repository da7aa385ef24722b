// Player-like input through the harness: reference coordinates on a screen of another size,
// taps by path, strokes one point per frame, the back key.

#include <gtest/gtest.h>

#include "app/ScriptedInput.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "support/UITestScene.h"

namespace {

using platform::Vector2;

// Records what the game polls each frame: the pointer in reference coordinates and its edges.
class PointerLog : public platform::Component {
 public:
  // `down` stays true as long as the finger rests; `pressed` and `released` are true just in the
  // frame where that changes.
  struct Sample {
    Vector2 at;
    bool down, pressed, released;
  };
  // Runs once per frame, so the number of samples is also the number of frames an input call took.
  // Positions are turned back into reference coordinates, which lets tests compare them with the
  // points they sent.
  void Update() override {
    samples.push_back({app::ScriptedInput::ToReference(platform::Input::mousePosition()),
                       platform::Input::GetMouseButton(0), platform::Input::GetMouseButtonDown(0),
                       platform::Input::GetMouseButtonUp(0)});
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) ++backs;
  }
  std::vector<Sample> samples;
  int backs = 0;
};

class ScriptedInputTest : public ::testing::Test {
 protected:
  // Builds a canvas with one button, a label inside it and a logger. The screen size is set before
  // the canvas exists, so the layout is made for the small screen from the start.
  ScriptedInputTest() {
    // Half the reference size: reference points must still land where they mean.
    platform::Screen::SetSize(360, 640);
    canvas = ui_test::MakeUIRoot(h);
    button = ui_test::MakeImage(h, canvas, "Btn", {100, 200}, {80, 80});
    button->AddComponent<platform::Button>()->onClick.Add([this] { ++clicks; });
    // The label has a rectangle but no Button of its own, so a tap on it can only click by
    // reaching its parent.
    h.scene().CreateGameObject("Label", button)->AddComponent<platform::RectTransform>();
    log = h.scene().CreateGameObject("Log")->AddComponent<PointerLog>();
    // Lets the new objects run once before any test. This frame records a sample too, so tests
    // that count samples clear them first.
    h.RunFrame();
  }

  // The tolerance absorbs float rounding from scaling between the two sizes.
  void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
  }

  testing_support::Harness h;
  // The scene in `h` owns these objects; the pointers are good for as long as the harness lives.
  platform::GameObject* canvas = nullptr;
  platform::GameObject* button = nullptr;
  PointerLog* log = nullptr;
  int clicks = 0;
};

// Screen y runs up from the bottom, reference y down from the top, and the scale is 0.5 here:
// reference (180, 320) becomes x = 90 and y = 640 - 160 = 480. The button's centre is (360 + 100,
// 640 - 200) = (460, 440).
TEST_F(ScriptedInputTest, ReferenceCoordinatesHaveYDownAtAnyScreenSize) {
  ExpectNear(app::ScriptedInput::ToScreen({0, 0}), {0, 640});
  ExpectNear(app::ScriptedInput::ToScreen({720, 1280}), {360, 0});
  ExpectNear(app::ScriptedInput::ToScreen({180, 320}), {90, 480});
  ExpectNear(app::ScriptedInput::ToReference({90, 480}), {180, 320});
  // The button sits 100 right and 200 up from the centre of the reference canvas.
  ExpectNear(app::ScriptedInput::ReferenceCenterOf(*button), {460, 440});
}

TEST_F(ScriptedInputTest, TapByPathClicksTheButtonLikeAFinger) {
  log->samples.clear();
  // Tap runs its own frames, so the click has already happened when it returns.
  ASSERT_TRUE(h.Tap("Canvas/Btn")) << h.inputError();
  EXPECT_EQ(clicks, 1);
  // Down in one frame, up in the next, as a finger takes time to lift.
  ASSERT_EQ(log->samples.size(), 2u);
  EXPECT_TRUE(log->samples[0].pressed);
  EXPECT_TRUE(log->samples[1].released);
  ExpectNear(log->samples[0].at, {460, 440});
  // A tap on the label lands on its button.
  ASSERT_TRUE(h.Tap("Canvas/Btn/Label")) << h.inputError();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptedInputTest, TapRefusesMissingInactiveAndDisabledTargets) {
  // Inner is active itself and only its parent is switched off, so the check has to look up the
  // hierarchy and not just at the target's own flag.
  platform::GameObject* hidden = h.scene().CreateGameObject("Hidden", canvas);
  h.scene().CreateGameObject("Inner", hidden);
  hidden->SetActive(false);
  // This also covers the label: it has no Button, yet it is refused because the button above it is
  // disabled.
  button->GetComponent<platform::Button>()->SetInteractable(false);
  const struct {
    const char* path;
    const char* error;
  } cases[] = {{"Canvas/Nothing", "no object at Canvas/Nothing"},
               {"Nothing", "no object at Nothing"},
               {"Canvas/Hidden/Inner", "Canvas/Hidden/Inner is inactive"},
               {"Canvas/Btn", "Canvas/Btn is not interactable"},
               {"Canvas/Btn/Label", "Canvas/Btn/Label is not interactable"}};
  for (auto& c : cases) {
    // Taken anew for each case, so a refusal that ran even one frame shows up against the case
    // that caused it.
    const auto frame = platform::Time::frameCount();
    EXPECT_FALSE(h.Tap(c.path)) << c.path;
    EXPECT_EQ(h.inputError(), c.error);
    EXPECT_EQ(platform::Time::frameCount(), frame) << "a refused tap runs no frame";
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptedInputTest, ASameNamedActiveSiblingWinsOverAnInactiveOne) {
  platform::GameObject* old = h.scene().CreateGameObject("Btn", canvas);
  // Puts the inactive twin ahead of the real button; a lookup that stopped at the first match by
  // name would return it.
  old->SetSiblingIndex(0);
  old->SetActive(false);
  std::string error;
  EXPECT_EQ(app::ScriptedInput::FindTarget(h.scene(), "Canvas/Btn", error), button) << error;
}

TEST_F(ScriptedInputTest, AStrokeMovesOneFingerThroughEveryPointOneFrameApart) {
  log->samples.clear();
  const std::vector<Vector2> points = {{100, 900}, {150, 880}, {220, 860}, {300, 700}};
  h.Stroke(points);
  // One frame per point and one more for lifting the finger: 4 points give 5 samples. The press
  // edge belongs to the first point only, and the lift happens where the last point was.
  ASSERT_EQ(log->samples.size(), points.size() + 1);
  for (size_t i = 0; i < points.size(); ++i) {
    ExpectNear(log->samples[i].at, points[i]);
    EXPECT_TRUE(log->samples[i].down) << i;
    EXPECT_EQ(log->samples[i].pressed, i == 0) << i;
  }
  EXPECT_TRUE(log->samples.back().released);
  ExpectNear(log->samples.back().at, points.back());
}

TEST_F(ScriptedInputTest, BackIsTheEscapeKeyForOneFrame) {
  // backs counts key-down edges, so a press that was repeated in the frame run below would give 2.
  h.PressBack();
  h.RunFrame();
  EXPECT_EQ(log->backs, 1);
}

}  // namespace

namespace {

// A stroke keeps what a finger on the 720 x 1280 reference screen could draw of it.
TEST(ScriptedInputClipTest, AStrokeIsCutToTheScreen) {
  struct Case {
    const char* what;
    std::vector<Vector2> stroke;
    std::vector<Vector2> kept;
  };
  // Segments are cut where they cross the border, and the parts inside are joined along it: out at
  // (100, 0) and in again at (200, 0) keeps both crossing points. The case near the float range
  // spans 6e38, more than a float can hold, so a plain float subtraction of its ends would
  // overflow to infinity. A stroke that never touches the screen keeps no points at all.
  const Case cases[] = {
      {"inside", {{10, 20}, {300, 400}, {700, 1200}}, {{10, 20}, {300, 400}, {700, 1200}}},
      {"far off the bottom", {{360, 830}, {360, 1e10f}}, {{360, 830}, {360, 1280}}},
      {"near the float range", {{-3e38f, 640}, {3e38f, 640}}, {{0, 640}, {720, 640}}},
      {"across", {{-360, 640}, {1080, 640}}, {{0, 640}, {720, 640}}},
      {"out and back in",
       {{100, 100}, {100, -100}, {200, -100}, {200, 100}},
       {{100, 100}, {100, 0}, {200, 0}, {200, 100}}},
      {"wholly off", {{-10, -10}, {-500, 2000}}, {}},
  };
  for (const Case& c : cases) {
    const auto kept = app::ScriptedInput::ClipToScreen(c.stroke);
    // Stops the test on a wrong count, as the loop below indexes both lists with the same i.
    ASSERT_EQ(kept.size(), c.kept.size()) << c.what;
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_NEAR(kept[i].x, c.kept[i].x, 1e-3) << c.what << " point " << i;
      EXPECT_NEAR(kept[i].y, c.kept[i].y, 1e-3) << c.what << " point " << i;
    }
  }
}

}  // namespace
