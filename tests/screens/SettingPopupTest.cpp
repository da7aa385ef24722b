/*
 * Drives the settings popup through real taps on the booted main scene and checks what each
 * control changes: the profile flags, the scheduled reminders, the music, the opened pages and the
 * consent form. Recording services take the place of the platform's and are read back after each
 * tap. A single popup slot is shared by the settings and the notices, so the helpers look inside
 * whichever popup is open at that moment. Profile values that matter at start-up have to be set
 * before the scene boots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Settings.h"
#include "platform/services/RecordingLocalNotifications.h"
#include "platform/services/RecordingWebPageOpener.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/DescriptionPopup.h"
#include "screens/ScreensFixture.h"
#include "screens/SettingPopup.h"
#include "services/ConsentManager.h"
#include "services/SoundManager.h"

namespace screens_test {
namespace {

using platform::DateTime;

// A consent form that counts how often it was shown.
class CountingForm final : public platform::ConsentForm {
 public:
  // The callback is never called, so this form only counts and never reports an answer.
  void Show(std::function<void(std::optional<std::string>)>) override { ++shown; }
  int shown = 0;
};

class SettingPopupTest : public ScreensFixture {
 protected:
  // The recorders are installed before any test boots the scene, since the start already schedules
  // reminders. Each service owns its recorder; the fixture keeps plain pointers to read from.
  SettingPopupTest() {
    auto service = std::make_unique<platform::RecordingLocalNotifications>();
    notes = service.get();
    platform::LocalNotifications::SetCurrent(std::move(service));
    auto opener = std::make_unique<platform::RecordingWebPageOpener>();
    pages = opener.get();
    platform::WebPageOpener::SetCurrent(std::move(opener));
  }
  // Boots the main menu and opens the settings through its SET button.
  void OpenSettings() {
    Boot();
    Tap(canvas(0)->FindChild("BtnSetting"));
    ASSERT_EQ(popupName(), "Setting");
  }
  SettingPopup& popup() { return *popupGo()->GetComponent<SettingPopup>(); }
  // A missing object or text gives a marker with the path instead of a null dereference, so a
  // failed comparison shows which path was wrong.
  std::string Text(const std::string& path) {
    auto* go = popupGo()->FindChild(path);
    auto* text = go ? go->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : "<none at " + path + ">";
  }

  platform::RecordingLocalNotifications* notes = nullptr;
  platform::RecordingWebPageOpener* pages = nullptr;
};

TEST_F(SettingPopupTest, TheRemindersSwitchCancelsAllSevenAndSchedulesSevenFromThatMoment) {
  profile().IsPush = true;
  OpenSettings();
  ASSERT_EQ(notes->scheduled.size(), 7u) << "scheduled at the start";
  // Icon 0 carries the colour for on and icon 1 the colour for off; the switch image is compared
  // with them after each tap.
  auto& look = *popup().imagePush;
  EXPECT_EQ(look.color, popup().iconPush[0]->color);

  Tap("Panel/Push/Btn");
  EXPECT_FALSE(profile().IsPush);
  EXPECT_TRUE(notes->scheduled.empty());
  EXPECT_EQ(look.color, popup().iconPush[1]->color);

  // Three hours separate the new schedule from the one made at the start, so reminders still
  // counted from the start would miss the expected times.
  h.clock().AdvanceSeconds(3 * 3600);
  const DateTime now = h.clock().Now();
  Tap("Panel/Push/Btn");
  EXPECT_TRUE(profile().IsPush);
  ASSERT_EQ(notes->scheduled.size(), 7u);
  // Reminders are keyed 1 to 7, and number n fires exactly n days after the switch was turned on.
  for (int day = 1; day <= 7; ++day)
    EXPECT_EQ(notes->scheduled.at(day).notification.fireTime, now.AddDays(day)) << day;
}

TEST_F(SettingPopupTest, MusicOffStopsItAndOnRestartsItFromTheBeginningLooping) {
  profile().IsBgm = true;
  OpenSettings();
  auto* audio = platform::Audio::null();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->IsMusicPlaying());
  // Drops what was logged during the start, so that the log holds only what the taps below cause.
  audio->Clear();
  // Effects are left out, because a sound played by a tap would shift the two entries checked by
  // index.
  auto music = [&] {
    std::vector<platform::NullAudioBackend::Play> out;
    for (const auto& play : audio->plays())
      if (play.kind != platform::NullAudioBackend::Kind::Effect) out.push_back(play);
    return out;
  };

  Tap("Panel/Music/Btn");
  EXPECT_FALSE(profile().IsBgm);
  EXPECT_FALSE(SoundManager::IsBgm());
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_EQ(popup().imageBgm->color, popup().iconBgm[1]->color);
  Tap("Panel/Music/Btn");
  EXPECT_TRUE(profile().IsBgm);
  const auto plays = music();
  // One entry for each tap: the stop from switching off, then the start from switching on.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].kind, platform::NullAudioBackend::Kind::Stop);
  EXPECT_EQ(plays[1].kind, platform::NullAudioBackend::Kind::Music) << "a new start of the clip";
  EXPECT_TRUE(plays[1].loop);
  EXPECT_TRUE(audio->IsMusicPlaying());

  Tap("Panel/Sound/Btn");
  EXPECT_FALSE(profile().IsSfx);
  EXPECT_FALSE(SoundManager::IsSfx());
}

TEST_F(SettingPopupTest, SwitchesAreKeptOnlyByALaterSaveOfTheProfile) {
  profile().IsSfx = true;
  // Puts a known true into storage, so the later Load has something to differ from the switched
  // value.
  profile().Save();
  OpenSettings();
  Tap("Panel/Sound/Btn");
  ASSERT_FALSE(profile().IsSfx);
  profile().Load();  // what a restart now would read
  EXPECT_TRUE(profile().IsSfx) << "the switch alone writes nothing";

  // The popup has stayed open across the reload, and this tap turns the reloaded true into false:
  // the switch flips the profile's value, not a copy of its own.
  Tap("Panel/Sound/Btn");
  ASSERT_FALSE(profile().IsSfx);
  profile().Save();  // any save, e.g. a finished level
  profile().Load();
  EXPECT_FALSE(profile().IsSfx);
}

TEST_F(SettingPopupTest, TheSupportNoticeShowsTheVersionAndThePlayersIdAndOkComesBack) {
  OpenSettings();
  EXPECT_EQ(Text("Panel/Version"), "0.1.0");
  Tap("Panel/BtnCS");
  // The notice has replaced the settings in the slot, so the paths read below belong to the notice
  // until the back key returns.
  ASSERT_EQ(popupName(), "Description");
  EXPECT_EQ(DescriptionPopup::popupType, DescriptionPopupType::CS);
  ASSERT_EQ(profile().Muid.size(), 21u);
  EXPECT_EQ(Text("Panel/Panels/5/Version"), "android ver 0.1.0");
  EXPECT_EQ(Text("Panel/Panels/5/UserId"), "ID: " + profile().Muid);

  main().BackKey();  // the back key is OK here
  EXPECT_EQ(popupName(), "Setting");
  EXPECT_FALSE(DescriptionPopup::onOk) << "the action cleared itself";
  EXPECT_EQ(Text("Panel/UserId"), "ID " + profile().Muid);
}

TEST_F(SettingPopupTest, TheBackKeyDoesNothingWhileLoadingAndMeansNoOnTheQuitQuestion) {
  Boot();
  // The type is a static that the popup reads, so it is set before opening.
  DescriptionPopup::popupType = DescriptionPopupType::LOADING;
  main().OpenPopup(Popup::Description);
  main().BackKey();
  EXPECT_EQ(popupName(), "Description") << "LOADING cannot be dismissed";

  // Closing directly gets round the lock, which holds only for the back key.
  main().ClosePopup();
  h.RunFrame();
  main().BackKey();  // on the main menu: the quit question
  ASSERT_EQ(popupName(), "Description");
  ASSERT_EQ(DescriptionPopup::popupType, DescriptionPopupType::EXIT_GAME);
  main().BackKey();
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(quits->quits, 0);
  // Answering no also drops the stored quit action, so it cannot run from a later question.
  EXPECT_FALSE(DescriptionPopup::onYes);
}

TEST_F(SettingPopupTest, PrivacyButtonsOpenThePolicyPageAndTheConsentFormOnlyWhenThereIsOne) {
  OpenSettings();
  EXPECT_FALSE(popupGo()->FindChild("Panel/Group5")->activeInHierarchy()) << "no form loaded";
  Tap("Panel/BtnTerm");
  EXPECT_EQ(pages->opened, std::vector<std::string>{"https://inkblade.example/privacy"});

  main().ClosePopup();
  auto form = std::make_shared<CountingForm>();
  // Placed straight into the manager, skipping its loading. The test shares ownership, so the
  // count stays readable afterwards.
  ConsentManager::Instance()._consentForm = form;
  // Uses the button directly because OpenSettings would boot the scene a second time.
  Tap(canvas(0)->FindChild("BtnSetting"));
  ASSERT_TRUE(popupGo()->FindChild("Panel/Group5")->activeInHierarchy());
  Tap("Panel/Group5/BtnPrivacySetting");
  EXPECT_EQ(form->shown, 1);
}

TEST_F(SettingPopupTest, WithADesktopConsentFormThePrivacyButtonReopensItAndTheAnswerIsKept) {
  // Has to be set before Init, which then loads a form over several frames; hence the wait on
  // isLoading.
  platform::Settings::Set("consent_required", true);
  ConsentManager::Instance().Init();
  ASSERT_TRUE(h.RunUntil([] { return !ConsentManager::isLoading; }, 30));
  ASSERT_TRUE(ConsentManager::Instance().canShow());
  OpenSettings();
  ASSERT_TRUE(popupGo()->FindChild("Panel/Group5")->activeInHierarchy());
  Tap("Panel/Group5/BtnPrivacySetting");
  platform::GameObject* form = nullptr;
  // The form is an object of the scene, not of the popup slot, so it is searched for by name for
  // up to 10 frames and tapped through its own pointer.
  ASSERT_TRUE(h.RunUntil([&] { return (form = h.scene().Find("ConsentForm")) != nullptr; }, 10));
  Tap(form->FindChild("Panel/BtnAccept"));
  ASSERT_TRUE(h.RunUntil([] { return !ConsentManager::isLoading; }, 30));
  // A missing file reads as empty text and fails the comparison.
  EXPECT_EQ(platform::Storage::ReadAllText(h.dataDir() / "consent").value_or(""), "accepted\n");
  EXPECT_TRUE(ConsentManager::Instance().canShow()) << "a fresh form for the next time";
}

}  // namespace
}  // namespace screens_test
