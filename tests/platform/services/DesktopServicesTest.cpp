#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/ConsentFormView.h"
#include "platform/services/DesktopApplicationService.h"
#include "platform/services/DesktopConsentService.h"
#include "platform/services/DesktopNotificationPermission.h"
#include "platform/services/DesktopReviewService.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/WebPageOpener.h"
#include "platform/storage/Storage.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace {

using platform::ConsentStatus;

// Runs the consent update and the form load of the desktop service; returns the loaded form.
std::shared_ptr<platform::ConsentForm> UpdateAndLoad(testing_support::Harness& h,
                                                     platform::DesktopConsentService& service) {
  bool updated = false;
  service.RequestConsentInfoUpdate({}, [&](std::optional<std::string> error) {
    EXPECT_FALSE(error);
    updated = true;
  });
  EXPECT_FALSE(updated) << "answers on a later frame";
  h.RunFrame();
  EXPECT_TRUE(updated);
  std::shared_ptr<platform::ConsentForm> form;
  std::optional<std::string> loadError;
  service.LoadConsentForm([&](auto f, auto error) {
    form = f;
    loadError = error;
  });
  h.RunFrame();
  return form;
}

TEST(DesktopConsentServiceTest, NoFormWhereConsentIsNotRequired) {
  testing_support::Harness h;
  platform::Settings::Set("consent_required", false);
  platform::DesktopConsentService service;
  auto form = UpdateAndLoad(h, service);
  EXPECT_EQ(service.consentStatus(), ConsentStatus::NotRequired);
  EXPECT_FALSE(service.IsConsentFormAvailable());
  EXPECT_EQ(form, nullptr);
}

TEST(DesktopConsentServiceTest, RequiredFormStaysOnScreenUntilAccepted) {
  testing_support::Harness h;
  platform::Settings::Set("consent_required", true);
  h.scene().CreateGameObject("UI Camera")->AddComponent<platform::Camera>();
  platform::DesktopConsentService service;
  auto form = UpdateAndLoad(h, service);
  EXPECT_EQ(service.consentStatus(), ConsentStatus::Required);
  EXPECT_TRUE(service.IsConsentFormAvailable());
  ASSERT_NE(form, nullptr);

  int dismissed = 0;
  form->Show([&](std::optional<std::string> error) {
    EXPECT_FALSE(error);
    ++dismissed;
  });
  h.RunFrames(5);
  EXPECT_EQ(dismissed, 0);
  auto* view = h.scene().FindObjectOfType<platform::ConsentFormView>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->acceptButton);
  // The player taps the accept button.
  auto* rect = view->acceptButton->gameObject().GetComponent<platform::RectTransform>();
  platform::Input::Tap(platform::RectTransform::ScreenCenter(*rect));
  h.RunFrame();
  EXPECT_EQ(dismissed, 1);
  view = h.scene().FindObjectOfType<platform::ConsentFormView>();
  if (view) view->Accept();
  EXPECT_EQ(dismissed, 1) << "dismissed once";
  h.RunFrame();
  EXPECT_EQ(h.scene().FindObjectOfType<platform::ConsentFormView>(), nullptr);
  EXPECT_EQ(service.consentStatus(), ConsentStatus::Obtained);

  // The next start remembers the answer: consent is obtained, so the form is not required.
  EXPECT_TRUE(platform::Storage::Exists(platform::Storage::persistentDataPath() /
                                        platform::DesktopConsentService::kAnswerFile));
  platform::DesktopConsentService next;
  UpdateAndLoad(h, next);
  EXPECT_EQ(next.consentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(next.IsConsentFormAvailable()) << "the settings can still show it";
}

TEST(DesktopServicesTest, PermissionReviewQuitAndShare) {
  testing_support::Harness h;
  platform::DesktopNotificationPermission permission;
  EXPECT_EQ(permission.status(), platform::PermissionStatus::NotRequested);
  permission.Request();
  EXPECT_EQ(permission.status(), platform::PermissionStatus::Granted);

  platform::DesktopReviewService review;
  std::shared_ptr<platform::ReviewToken> token;
  review.RequestReviewFlow([&](auto t, int code) {
    EXPECT_EQ(code, 0);
    token = t;
  });
  h.RunFrame();
  ASSERT_NE(token, nullptr);
  int launchCode = -1;
  review.LaunchReviewFlow(token, [&](int code) { launchCode = code; });
  h.RunFrame();
  EXPECT_EQ(launchCode, platform::DesktopReviewService::kNoReviewDialog);

  platform::DesktopApplicationService app;
  EXPECT_FALSE(h.engine().quitRequested());
  app.Quit();
  EXPECT_TRUE(h.engine().quitRequested());

  platform::DesktopShareSheet share;
  share.Share({"Draw a sword!\nhttps://inkblade.example/get", "", "Pick", ""});
  auto text = platform::Storage::ReadAllText(platform::Storage::persistentDataPath() /
                                             platform::DesktopShareSheet::kFileName);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Draw a sword!\nhttps://inkblade.example/get\n");
}

TEST(WebPageOpenerTest, OnlyPlainWebAddressesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://inkblade.example/privacy", true},
      {"http://inkblade.example/a?b=c&d=e", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://x.example/ --new-window", false},
      {"https://x.example/\";rm -rf ~", false},
      {"https://x.example/\n", false},
      {"", false},
      {"-https://x.example", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::WebPageOpener::IsOpenable(c.url), c.openable) << c.url;
}

}  // namespace
