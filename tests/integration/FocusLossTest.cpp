// The window losing focus during a run is the app going to the background: the run pauses.

#include <gtest/gtest.h>

#include "flow/MainSceneFixture.h"
#include "platform/input/Input.h"

namespace {

class FocusLossTest : public flow_test::MainSceneFixture {};

TEST_F(FocusLossTest, LosingFocusDuringARunOpensThePauseAndElsewhereDoesNothing) {
  SettledProfile();
  Boot();
  // In the menu a focus change is harmless.
  platform::Input::Enqueue({platform::InputEventType::FocusLost});
  h.RunFrame();
  platform::Input::Enqueue({platform::InputEventType::FocusGained});
  h.RunFrame();
  EXPECT_EQ(popupName(), "None");

  main().currentLevel = 0;
  main().GameStart();
  h.RunFrame();
  ASSERT_EQ(main().currentState(), State::InGame);
  platform::Input::Enqueue({platform::InputEventType::FocusLost});
  h.RunFrame();
  EXPECT_EQ(popupName(), "Pause");
  platform::Input::Enqueue({platform::InputEventType::FocusGained});
  h.RunFrame();
  EXPECT_EQ(popupName(), "Pause") << "coming back keeps the run paused";
}

}  // namespace
