// The buttons of the real screens click when tapped.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "screens/ScreensFixture.h"

namespace screens_test {
namespace {

class ButtonTapSoundTest : public ScreensFixture {
 protected:
  // How many taps were heard since the last call.
  int Clicks() {
    // const auto copies the list, so the count below still holds the sounds after Clear drops them
    // from the backend.
    auto* audio = platform::Audio::null();
    const auto effects = audio->effects();
    audio->Clear();
    return static_cast<int>(std::count(effects.begin(), effects.end(), "sounds/sfx_00.wav"));
  }
};

TEST_F(ButtonTapSoundTest, MenuStageListAndReadyScreenButtonsClick) {
  Boot();
  // Result ignored on purpose: it throws away what start-up played, so the next count holds one
  // tap.
  Clicks();
  Tap(main().canvasScene[0]->FindChild("BtnStages"));
  ASSERT_TRUE(WaitForPopup("StageList"));
  EXPECT_EQ(Clicks(), 1) << "the menu's STAGES button";
  Tap("Panel/Close");
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(Clicks(), 1) << "the stage list's close button";

  main().ChangeState(State::InGameReady);
  ASSERT_TRUE(WaitForPopup("Ready"));
  // The state change and the new popup may have added sounds of their own; dropping them keeps the
  // expected count at 1.
  Clicks();
  Tap("Top/Home");
  EXPECT_EQ(Clicks(), 1) << "the ready screen's home button";
}

}  // namespace
}  // namespace screens_test
