/*
 * Exercises the desktop side of consent, notification permission, review, quitting, sharing and
 * opening web pages, mostly through visible results: callbacks, scene objects and files in the
 * data directory. Consent and review answer on a later frame, so those tests run a frame between
 * call and check. The picture-sharing tests put a small script in place of the system's folder
 * lookup and steer it through environment variables, so the results rest on the test's values and
 * not on the machine's settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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
#include "support/ScopedEnv.h"

namespace {

using platform::ConsentStatus;

// Runs the consent update and the form load of the desktop service; returns the loaded form.
std::shared_ptr<platform::ConsentForm> UpdateAndLoad(testing_support::Harness& h,
                                                     platform::DesktopConsentService& service) {
  // The callbacks write to this function's locals, so each must run in the RunFrame that follows
  // its call. A load error is not checked here: a caller sees only a null form.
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
  // The view may or may not still be found in the frame that dismissed it. If it is, a second
  // Accept must not run the callback again; one frame later the view has to be gone.
  view = h.scene().FindObjectOfType<platform::ConsentFormView>();
  if (view) view->Accept();
  EXPECT_EQ(dismissed, 1) << "dismissed once";
  h.RunFrame();
  EXPECT_EQ(h.scene().FindObjectOfType<platform::ConsentFormView>(), nullptr);
  EXPECT_EQ(service.consentStatus(), ConsentStatus::Obtained);

  // The next start remembers the answer: consent is obtained, so the form is not required.
  EXPECT_TRUE(platform::Storage::Exists(platform::Storage::persistentDataPath() /
                                        platform::DesktopConsentService::kAnswerFile));
  // A new service object has only the saved answer to go by: consent_required is still on, yet the
  // status must come out as Obtained.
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
  // The launch still runs its callback when there is no dialog to show, with a code that says so,
  // and callers are not left waiting.
  EXPECT_EQ(launchCode, platform::DesktopReviewService::kNoReviewDialog);

  platform::DesktopApplicationService app;
  // Quit only raises a flag on the engine, which is why the test can carry on after it.
  EXPECT_FALSE(h.engine().quitRequested());
  app.Quit();
  EXPECT_TRUE(h.engine().quitRequested());

  platform::DesktopShareSheet share;
  // With no picture to save, only the text goes to the file, followed by a newline; the third
  // field, `Pick`, is not in it.
  share.Share({"Draw a sword!\nhttps://inkblade.example/get", "", "Pick", ""});
  auto text = platform::Storage::ReadAllText(platform::Storage::persistentDataPath() /
                                             platform::DesktopShareSheet::kFileName);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Draw a sword!\nhttps://inkblade.example/get\n");
}

TEST(WebPageOpenerTest, OnlyPlainWebAddressesAreOpenable) {
  // Of these, only plain http and https addresses pass. A space, quote or newline could break up a
  // command line and a leading dash could be read as an option, so they are refused even when the
  // rest looks like a web address.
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

namespace {

// A stand-in `xdg-user-dir` first on PATH: records its arguments, prints $FAKE_PICTURES and
// exits with $FAKE_STATUS.
struct FakeUserDirs {
  std::filesystem::path bin, args;
  explicit FakeUserDirs(const std::filesystem::path& root)
      : bin(root / "bin"), args(root / "args") {
    // Also makes `root`, where the script will write its arguments file; an ofstream creates no
    // folders.
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-user-dir")
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$FAKE_ARGS\"\n"
           "printf '%s\\n' \"$FAKE_PICTURES\"\nexit ${FAKE_STATUS:-0}\n";
    // The stream above is a temporary, closed at the end of its statement, so the script is
    // complete by now. A newly written file has no execute permission, and without it the script
    // could not be run.
    std::filesystem::permissions(bin / "xdg-user-dir", std::filesystem::perms::owner_all);
  }
};

}  // namespace

TEST(DesktopShareSheetTest, APictureIsCopiedIntoThePicturesFolderUnderANewNameWithoutAShell) {
  testing_support::Harness h;
  const auto root = h.dataDir() / "share";
  FakeUserDirs fake(root);
  // A folder name a shell would take apart; it must be used as it is.
  const auto pictures = root / "my pics; touch pwned";
  std::filesystem::create_directories(pictures);
  const auto picture = platform::Storage::persistentDataPath() / "ScreenshotSave.png";
  platform::Storage::WriteAllBytes(picture, std::vector<uint8_t>{1, 2, 3, 4});
  // PATH holds only the fake folder, so the real program cannot be found; the script still runs
  // because it names /bin/sh in full.
  testing_support::ScopedEnv path("PATH", fake.bin.c_str());
  testing_support::ScopedEnv argsFile("FAKE_ARGS", fake.args.c_str());
  testing_support::ScopedEnv folder("FAKE_PICTURES", pictures.c_str());

  platform::DesktopShareSheet share;
  const auto first = share.Share({"Draw!", "", "Pick", picture});
  const auto second = share.Share({"Draw!", "", "Pick", picture});
  EXPECT_TRUE(first.shared);
  EXPECT_EQ(first.savedTo.parent_path(), std::filesystem::weakly_canonical(pictures));
  EXPECT_EQ(first.savedTo.filename().string().rfind("inkblade-", 0), 0u) << first.savedTo;
  EXPECT_NE(first.savedTo, second.savedTo) << "a second share never replaces the first copy";
  EXPECT_EQ(platform::Storage::ReadAllBytes(first.savedTo), (std::vector<uint8_t>{1, 2, 3, 4}));
  // The script overwrites this file on each run, so it shows what the last call passed: the single
  // word PICTURES.
  EXPECT_EQ(*platform::Storage::ReadAllText(fake.args), "PICTURES\n");
  // This is where a shell would have left the file, had it run the part of the folder name after
  // the semicolon.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
  auto text = platform::Storage::ReadAllText(platform::Storage::persistentDataPath() /
                                             platform::DesktopShareSheet::kFileName);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("[copy] " + second.savedTo.string()), std::string::npos) << *text;
}

TEST(DesktopShareSheetTest, WithoutAPicturesFolderThePictureStaysInTheDataFolder) {
  testing_support::Harness h;
  const auto root = h.dataDir() / "share";
  FakeUserDirs fake(root);
  const auto picture = platform::Storage::persistentDataPath() / "ScreenshotSave.png";
  platform::Storage::WriteAllBytes(picture, std::vector<uint8_t>{9});
  const auto home = root / "home";
  std::filesystem::create_directories(home);
  struct Case {
    // The first case points PATH at a folder that is never made, while the pictures folder it
    // names does exist, so only the lost program explains the result. Printing the home folder is
    // what xdg-user-dir does when no pictures folder is set up, so that answer counts as none.
    const char* what;
    std::string path, pictures, status;
  } cases[] = {
      {"no such program", (root / "empty").string(), (root / "pics").string(), "0"},
      {"the program fails", fake.bin.string(), home.string(), "1"},
      {"only the home folder", fake.bin.string(), home.string(), "0"},
      {"a folder that is not there", fake.bin.string(), (root / "missing").string(), "0"},
      {"a relative name", fake.bin.string(), "Pictures", "0"},
  };
  std::filesystem::create_directories(root / "pics");
  for (const Case& c : cases) {
    testing_support::ScopedEnv path("PATH", c.path.c_str());
    // HOME matches what the third case prints, so that the answer can be recognised as the home
    // folder.
    testing_support::ScopedEnv homeVar("HOME", home.c_str());
    testing_support::ScopedEnv argsFile("FAKE_ARGS", fake.args.c_str());
    testing_support::ScopedEnv folder("FAKE_PICTURES", c.pictures.c_str());
    testing_support::ScopedEnv status("FAKE_STATUS", c.status.c_str());
    EXPECT_FALSE(platform::DesktopShareSheet::PicturesFolder()) << c.what;
    const auto result = platform::DesktopShareSheet().Share({"Draw!", "", "Pick", picture});
    EXPECT_TRUE(result.shared) << c.what;
    EXPECT_EQ(result.savedTo, picture) << c.what;
  }
  // `pics` exists and was named in the first case, so an unwanted copy would have landed there.
  EXPECT_TRUE(std::filesystem::is_empty(root / "pics"));
}
