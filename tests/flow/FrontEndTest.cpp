/*
 * Follows the boot from the start scene to the main scene, past the logo, the consent form and the
 * notification permission. The permission is requested once the logo has ended and consent is
 * settled, and its answer, whatever it is, loads Main. Recording services stand in for the
 * platform's, so a test decides when each answer arrives and counts the requests and shows. One
 * test leaves the desktop consent form in place and taps it through the input system.
 */
#include <gtest/gtest.h>

#include <memory>

#include "flow/FrontEnd.h"
#include "flow/MainManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/services/ConsentFormView.h"
#include "platform/services/RecordingConsentService.h"
#include "platform/services/RecordingNotificationPermission.h"
#include "platform/ui/RectTransform.h"
#include "services/ConsentManager.h"
#include "support/Harness.h"

namespace {

using platform::ConsentStatus;
using platform::PermissionStatus;
using platform::SceneManager;

class FrontEndTest : public ::testing::Test {
 protected:
  FrontEndTest() {
    auto c = std::make_unique<platform::RecordingConsentService>();
    // Ownership moves to the service holder on the next line; this raw pointer lets the test steer
    // the fake while it stays installed.
    consent = c.get();
    platform::ConsentService::SetCurrent(std::move(c));
    auto p = std::make_unique<platform::RecordingNotificationPermission>();
    permission = p.get();
    platform::NotificationPermission::SetCurrent(std::move(p));
  }

  void LoadStart() { SceneManager::LoadSceneNow("Start"); }
  FrontEnd* frontEnd() { return h.scene().FindObjectOfType<FrontEnd>(); }
  // Runs frames until the logo has reached its final state (FrontEnd lets go of the animator).
  bool RunUntilLogoEnds() {
    // Waits for the animator to appear first. Without this step the second wait would end at once,
    // since a front end that has not started also has no animator.
    if (!h.RunUntil([&] { return frontEnd() && frontEnd()->frontAnimator; }, 10)) return false;
    // The start scene may already be gone when the permission answered at once.
    return h.RunUntil([&] { return !frontEnd() || !frontEnd()->frontAnimator; }, 600);
  }
  bool InMain() { return SceneManager::activeSceneName() == "Main"; }

  testing_support::Harness h;
  platform::RecordingConsentService* consent = nullptr;
  platform::RecordingNotificationPermission* permission = nullptr;
};

TEST_F(FrontEndTest, ConsentDoneEarlyAsksForThePermissionTheFrameTheLogoEnds) {
  consent->answerAtOnce = true;  // no form in this region
  LoadStart();
  EXPECT_FALSE(ConsentManager::isLoading);
  ASSERT_TRUE(RunUntilLogoEnds());
  EXPECT_EQ(permission->requests, 1);
  EXPECT_EQ(consent->shows, 0);
  // The permission fake has not been told to answer, so the boot stays in the start scene.
  EXPECT_FALSE(InMain());
}

TEST_F(FrontEndTest, RequiredConsentFormHoldsTheBootUntilDismissedAndReloaded) {
  consent->formAvailable = true;
  consent->status = ConsentStatus::Required;
  LoadStart();
  h.RunFrames(3);
  EXPECT_TRUE(ConsentManager::isLoading);
  // Update and load are answered while the logo still plays, so the form is ready and is shown
  // when the logo ends.
  consent->AnswerUpdate();
  consent->AnswerLoad();
  ASSERT_TRUE(RunUntilLogoEnds());
  EXPECT_EQ(consent->shows, 1);
  // Thirty frames with the form open must not bring the permission request forward.
  h.RunFrames(30);
  EXPECT_EQ(permission->requests, 0);
  consent->Dismiss();
  h.RunFrames(10);
  EXPECT_EQ(permission->requests, 0) << "waits for the fresh form";
  // Dismissing the form starts a second load, and the request goes out on the frame after this
  // answer.
  consent->AnswerLoad();
  h.RunFrame();
  EXPECT_EQ(permission->requests, 1);
  EXPECT_EQ(consent->shows, 1) << "shown once";
}

TEST_F(FrontEndTest, ConsentStillLoadingWhenTheLogoEndsIsWaitedFor) {
  // Neither consent call is answered here, so the logo ends while the update is still pending.
  LoadStart();
  ASSERT_TRUE(RunUntilLogoEnds());
  h.RunFrames(20);
  EXPECT_EQ(permission->requests, 0);
  consent->AnswerUpdate("offline");  // a failed update ends the wait without a form
  h.RunFrame();
  EXPECT_EQ(permission->requests, 1);
}

// The shipped desktop consent form where the deployment requires consent: the boot waits on
// the screen until the player taps Accept.
TEST(FrontEndDesktopTest, RequiredConsentFormWaitsForTheAcceptTap) {
  testing_support::Harness h;
  // Set before the scene loads, since the consent check begins with the start scene.
  platform::Settings::Set("consent_required", true);
  SceneManager::LoadSceneNow("Start");
  platform::ConsentFormView* form = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        form = h.scene().FindObjectOfType<platform::ConsentFormView>();
        return form != nullptr;
      },
      600));
  // Nobody touches the form during these frames, so leaving the start scene would mean the boot
  // did not wait.
  h.RunFrames(120);
  EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  auto* rect = form->acceptButton->gameObject().GetComponent<platform::RectTransform>();
  // The tap goes through the input system at the button's centre on the screen, so the button must
  // really be reachable there.
  platform::Input::Tap(platform::RectTransform::ScreenCenter(*rect));
  ASSERT_TRUE(h.RunUntil([] { return SceneManager::activeSceneName() == "Main"; }, 10));
  EXPECT_TRUE(ConsentManager::Instance().canShow()) << "a fresh form for the privacy button";
}

// With pendingFrames 0 the fake answers as soon as it is asked; 12 keeps the request open for
// twelve frames before the answer comes.
struct PermissionCase {
  PermissionStatus answer;
  int pendingFrames;
};

class FrontEndPermission : public FrontEndTest,
                           public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(FrontEndPermission, MainLoadsOnceThePermissionIsAnsweredWhateverTheAnswer) {
  consent->answerAtOnce = true;
  permission->answerAtOnce = GetParam().pendingFrames == 0;
  permission->answer = GetParam().answer;
  LoadStart();
  ASSERT_TRUE(RunUntilLogoEnds());
  for (int i = 0; i < GetParam().pendingFrames; ++i) {
    // Checked before each frame, so Main must not load while the request is still open.
    EXPECT_FALSE(InMain());
    h.RunFrame();
  }
  permission->Answer(GetParam().answer);
  h.RunFrame();
  EXPECT_TRUE(InMain());
  EXPECT_EQ(frontEnd(), nullptr) << "the start scene is gone";
  // The manager is looked for one frame after the scene change, when the new scene's objects have
  // had a frame to start.
  h.RunFrame();
  EXPECT_NE(MainManager::instance.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrontEndPermission,
                         ::testing::Values(PermissionCase{PermissionStatus::Granted, 0},
                                           PermissionCase{PermissionStatus::Granted, 12},
                                           PermissionCase{PermissionStatus::Denied, 5}));

}  // namespace
