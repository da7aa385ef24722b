/*
 * Drives the shipped scene through its own buttons, by tapping the screen position of an object
 * found by path and then running a frame. The tests check the resulting state and popup, the
 * answers to the quit notice, and that the action named on each button found is a known one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/MainSceneFixture.h"
#include "flow/StateHelperButton.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace flow_test {

namespace {

class StateHelperButtonTest : public MainSceneFixture {
 protected:
  // Taps the middle of the object at `path` and runs the frame that handles it.
  void Tap(const std::string& path) {
    // A failed ASSERT returns from this helper only, so the calling test goes on to its next line.
    auto* go = h.scene().FindPath(path);
    ASSERT_NE(go, nullptr) << path;
    auto* rect = go->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    platform::Input::Tap(platform::RectTransform::ScreenCenter(*rect));
    h.RunFrame();
  }
};

TEST_F(StateHelperButtonTest, ShippedButtonsRunTheirActions) {
  SettledProfile();
  profile().LastOpenStage = 3;
  Boot();
  Tap("Canvas/Canvas_Tab/BtnShop");
  EXPECT_EQ(main().currentState(), State::Shop);
  Tap("Canvas/Canvas_Tab/BtnMain");
  EXPECT_EQ(main().currentState(), State::Main);
  Tap("Canvas/Canvas_Main/BtnPlay");
  EXPECT_EQ(main().currentState(), State::InGameReady);
  // The level comes from the LastOpenStage set before Boot.
  EXPECT_EQ(main().currentLevel, 3);
  EXPECT_EQ(popupName(), "Ready");
  Tap("Canvas/PopupCanvas/Popup_Ready/Top/Home");
  EXPECT_EQ(main().currentState(), State::Main);
  EXPECT_EQ(popupName(), "StageList");
}

TEST_F(StateHelperButtonTest, TheQuitNoticeAnswersThroughItsButtons) {
  SettledProfile();
  Boot();
  main().OpenQuitGame();
  h.RunFrame();
  Tap("Canvas/PopupCanvas/Popup_Description/Panel/Panels/8/BtnNo");
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(quits->quits, 0);
  // The No button closed the notice, so it has to be opened again before Yes can be tapped.
  main().OpenQuitGame();
  h.RunFrame();
  Tap("Canvas/PopupCanvas/Popup_Description/Panel/Panels/8/BtnYes");
  EXPECT_EQ(quits->quits, 1);
}

TEST_F(StateHelperButtonTest, EveryShippedButtonNamesAKnownAction) {
  SettledProfile();
  Boot();
  std::vector<std::string> bad;
  auto check = [&] {
    for (auto* b : h.scene().FindObjectsOfType<StateHelperButton>(true))
      if (!StateHelperButton::IsKnown(b->action)) bad.push_back(b->gameObject().path());
  };
  check();
  // Checked again after each popup opens, since opening one can bring in buttons the scene did not
  // hold before.
  for (int p = 1; p <= 16; ++p) {
    main().OpenPopup(p);
    check();
  }
  EXPECT_TRUE(bad.empty()) << testing::PrintToString(bad);
  std::vector<std::string> errors;
  // Attached only now, so that errors logged while the popups were opened are not counted.
  platform::Debug::SetListener([&](platform::Debug::Level level, std::string_view line) {
    if (level == platform::Debug::Level::Error) errors.emplace_back(line);
  });
  auto* go = h.scene().CreateGameObject("Odd");
  go->AddComponent<StateHelperButton>();
  // Detached before the test ends, because the listener writes to a local vector by reference.
  platform::Debug::SetListener(nullptr);
  // A button whose action was left at its default reports exactly one error as it is added,
  // without waiting for a frame or a tap.
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace

}  // namespace flow_test
