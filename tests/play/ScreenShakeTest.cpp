// The last target's jolt: the main camera's picture shakes for a moment on real time and settles
// back, the camera itself never moves, and the setting switches it off.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "play/ScreenShake.h"
#include "support/Harness.h"

namespace {

class ScreenShakeTest : public ::testing::Test {
 protected:
  ScreenShakeTest() {
    auto* go = h.scene().CreateGameObject("Main Camera");
    go->transform().setLocalPosition({1, 2, -10});
    camera = go->AddComponent<platform::Camera>();
  }
  ~ScreenShakeTest() override { platform::Settings::Set("screen_shake", true); }
  testing_support::Harness h;
  platform::Camera* camera = nullptr;
};

TEST_F(ScreenShakeTest, ThePictureShakesOnRealTimeAndSettlesWhileTheCameraStaysPut) {
  platform::Time::SetTimeScale(0.5f);  // slow motion does not stretch it
  ScreenShake::Shake(0.3f, 0.06f);
  float most = 0;
  for (int i = 0; i < 12; ++i) {
    h.RunFrame();
    most = std::max(most, camera->renderOffset.magnitude());
  }
  EXPECT_GT(most, 0.02f);
  EXPECT_LE(most, 0.06f * 1.5f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 2.0f);
  h.RunFrames(8);  // 20 frames of 1/60 s: past 0.3 s of real time
  EXPECT_EQ(camera->renderOffset, platform::Vector2(0, 0));
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(ScreenShakeTest, TheSettingTurnsItOff) {
  platform::Settings::Set("screen_shake", false);
  ScreenShake::Shake(0.3f, 0.06f);
  h.RunFrames(3);
  EXPECT_EQ(camera->renderOffset, platform::Vector2(0, 0));
  EXPECT_EQ(camera->gameObject().GetComponent<ScreenShake>(), nullptr);
}

}  // namespace
