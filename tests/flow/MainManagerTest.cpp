/*
 * Drives the main scene's manager through start-up, popups, screen states, level actions, the back
 * key and the prologue. Boot loads the scene from the current profile, so a test prepares the
 * profile first and then calls the manager directly. The manager keeps one popup slot with a stack
 * of waiting popups, and separate handles for overlays above it. The state decides which canvases
 * are on, and the back key works through these layers from the top. pressBack, isBlockBack and the
 * saved time scale are static and thus outside any one manager, so tests that set them also reset
 * or overwrite them where it matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/MainManager.h"
#include "flow/MainSceneFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/services/RecordingLocalNotifications.h"
#include "platform/services/RecordingReviewService.h"
#include "platform/storage/Storage.h"
#include "play/LevelData.h"
#include "screens/DescriptionPopup.h"

namespace flow_test {

namespace {

using platform::Time;

class MainManagerTest : public MainSceneFixture {};

// ---- start-up ----

TEST_F(MainManagerTest, FirstLaunchPlaysThePrologueWithoutRewardPopups) {
  // SettledProfile is left out on purpose: the untouched profile is what makes this a first
  // launch.
  Boot();
  EXPECT_TRUE(main().isPrologue);
  EXPECT_EQ(main().currentState(), State::Prologue);
  EXPECT_EQ(popupName(), "None");
  EXPECT_TRUE(main().popupStack.empty());
  EXPECT_TRUE(main().prologueGo->activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(canvas(i)->activeSelf()) << "canvas " << i;
}

// One row of the start-up decision: which rewards are due, and the name of the popup expected in
// the slot. When both are due the daily reward wins, and the VIP offer is not queued behind it.
struct StartCase {
  const char* name;
  bool dailyDue;
  bool vipShownToday;
  const char* popup;
};

class StartUpRewardPopup : public MainSceneFixture,
                           public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpRewardPopup, AtMostOneRewardPopupOpens) {
  const auto& c = GetParam();
  SettledProfile();
  const auto yesterday = h.clock().Now().AddDays(-1);
  if (c.dailyDue) profile().lastDailyReward = yesterday;
  // Uses the start of today and not the present moment, so that a stamp written during Boot can be
  // told apart from this one.
  profile().lastVipShow = c.vipShownToday ? h.clock().Today() : yesterday;
  const auto vipBefore = profile().lastVipShow;
  Boot();
  EXPECT_EQ(main().currentState(), State::Main);
  EXPECT_EQ(popupName(), c.popup);
  EXPECT_TRUE(main().popupStack.empty());
  EXPECT_EQ(main().dailyMark->activeSelf(), c.dailyDue);
  const bool vipOpened = std::string(c.popup) == "Vip";
  // Opening the VIP popup stamps the current time. The exact comparison relies on the harness
  // clock reading the same here as when the popup opened.
  EXPECT_EQ(profile().lastVipShow == h.clock().Now(), vipOpened);
  if (!vipOpened) {
    EXPECT_EQ(profile().lastVipShow, vipBefore);
  }
}

// The last argument names each case after its row, so a failure shows "VipDue" and not an index.
INSTANTIATE_TEST_SUITE_P(Cases, StartUpRewardPopup,
                         ::testing::Values(StartCase{"DailyDueVipDue", true, false, "DailyReward"},
                                           StartCase{"DailyDueVipShown", true, true, "DailyReward"},
                                           StartCase{"VipDue", false, false, "Vip"},
                                           StartCase{"NothingDue", false, true, "None"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainManagerTest, StartUpTakesTheLevelAndLevelCountAndDressesTheCharacter) {
  SettledProfile();
  // Set before Boot, because the current level is taken from the profile at start-up.
  profile().LastOpenStage = 7;
  Boot();
  EXPECT_EQ(main().currentLevel, 7);
  // The level count comes from the character's level table.
  EXPECT_EQ(main().maxLevel, static_cast<int>(LevelData::Load()->levelData.size()));
  EXPECT_EQ(character().animation, "basic/idle_01");
  EXPECT_TRUE(character().animationLoop);
  EXPECT_TRUE(canvas(0)->activeSelf());
  EXPECT_TRUE(canvas(4)->activeSelf());
  EXPECT_FALSE(canvas(3)->activeSelf());
}

// ---- popup slot ----

TEST_F(MainManagerTest, OpeningThePopupInTheSlotAgainKeepsItButTheNoticeReopens) {
  SettledProfile();
  Boot();
  main().OpenPopup(Popup::Setting);
  // Kept to compare instances: the same pointer means the popup was left alone, a different one
  // that it was rebuilt.
  auto* first = popupGo();
  ASSERT_NE(first, nullptr);
  main().OpenPopup(Popup::Setting);
  EXPECT_EQ(popupGo(), first);

  main().OpenPopup(Popup::Description);
  auto* notice = popupGo();
  main().OpenPopup(Popup::Description);
  EXPECT_NE(popupGo(), notice) << "a fresh notice instance";
  EXPECT_EQ(popupName(), "Description");
  // The count is taken after a frame, so a replaced notice whose removal waits for the frame's end
  // is not counted.
  h.RunFrame();
  EXPECT_EQ(h.scene().FindObjectsOfType<DescriptionPopup>().size(), 1u);
}

TEST_F(MainManagerTest, ClosingShowsTheQueuedPopupsLastInFirstOut) {
  SettledProfile();
  Boot();
  // AddPopup only puts a popup on the stack. OpenPopup without an argument takes the newest, so
  // DailyReward shows first and closing it brings up Vip.
  main().AddPopup(Popup::Vip);
  main().AddPopup(Popup::DailyReward);
  main().OpenPopup();
  EXPECT_EQ(popupName(), "DailyReward");
  main().ClosePopup();
  EXPECT_EQ(popupName(), "Vip");
  main().ClosePopup();
  EXPECT_EQ(popupName(), "None");
  main().ClosePopup();  // empty slot: only the other steps
  EXPECT_EQ(popupName(), "None");
}

TEST_F(MainManagerTest, ClosingPauseOrTicketShopRestoresTheTimeScale) {
  SettledProfile();
  Boot();
  for (Popup p : {Popup::Pause, Popup::Shop_Play}) {
    Time::SetTimeScale(1);
    // Saves the 1 set above and stops time; closing either of these two popups brings the 1 back.
    MainManager::TimeScale(0);
    main().OpenPopup(p);
    main().ClosePopup();
    EXPECT_EQ(Time::timeScale(), 1) << PopupName(p);
    EXPECT_EQ(main().currentPopupIdx, Popup::None);
  }
  MainManager::TimeScale(0.5f);
  main().OpenPopup(Popup::Setting);
  main().ClosePopup();
  EXPECT_EQ(Time::timeScale(), 0.5f) << "other popups leave it";
  // The index still names the popup that was just closed, so it does not tell whether the slot is
  // empty.
  EXPECT_EQ(main().currentPopupIdx, Popup::Setting);
}

// ---- states ----

struct HomeCase {
  State from;
  bool opensStageList;
};

class ReturnToMain : public MainSceneFixture, public ::testing::WithParamInterface<HomeCase> {};

// Passes through the given state and then returns to Main. The four level states, the prologue
// among them, lead back to the stage list; the menu tabs and Main itself open nothing.
TEST_P(ReturnToMain, OpensTheStageListOnlyFromTheLevelFlow) {
  SettledProfile();
  Boot();
  main().ChangeState(GetParam().from);
  main().ChangeState(State::Main);
  EXPECT_EQ(popupName(), GetParam().opensStageList ? "StageList" : "None");
  // Only the stage list's own back action (closing it) is left.
  EXPECT_EQ(MainManager::pressBack != nullptr, GetParam().opensStageList);
  EXPECT_EQ(Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnToMain,
    ::testing::Values(HomeCase{State::InGameReady, true}, HomeCase{State::InGame, true},
                      HomeCase{State::InGameResult, true}, HomeCase{State::Prologue, true},
                      HomeCase{State::Shop, false}, HomeCase{State::Character, false},
                      HomeCase{State::Main, false}));

TEST_F(MainManagerTest, CanvasesFollowTheState) {
  SettledProfile();
  Boot();
  // The array is indexed by canvas: 0 to 3 belong to Main, Shop, Character and InGame, and 4 is on
  // in the three menu states. The ready and result states switch all five off.
  struct Row {
    State state;
    bool on[5];
  } rows[] = {
      {State::Shop, {false, true, false, false, true}},
      {State::Character, {false, false, true, false, true}},
      {State::InGameReady, {false, false, false, false, false}},
      {State::InGame, {false, false, false, true, false}},
      {State::InGameResult, {false, false, false, false, false}},
      {State::Main, {true, false, false, false, true}},
  };
  // The rows run one after the other in the same scene, so each one also checks that the canvases
  // of the row before were switched off.
  for (auto& r : rows) {
    main().ChangeState(r.state);
    EXPECT_EQ(main().currentState(), r.state);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(canvas(i)->activeSelf(), r.on[i]) << StateName(r.state) << " canvas " << i;
  }
}

TEST_F(MainManagerTest, ClosingAPopupInAMenuTabMakesBackReturnToMain) {
  SettledProfile();
  Boot();
  main().ChangeState(State::Shop);
  main().OpenPopup(Popup::Setting);
  // An empty handler takes the place of the popup's own. If ClosePopup left it there, the back key
  // below would do nothing and the state would stay Shop.
  MainManager::pressBack = [] {};
  main().ClosePopup();
  ASSERT_NE(MainManager::pressBack, nullptr);
  main().BackKey();
  EXPECT_EQ(main().currentState(), State::Main);
}

TEST_F(MainManagerTest, ReadyStateOpensTheReadyScreenOfTheCurrentLevel) {
  SettledProfile();
  Boot();
  // The level is chosen before the state changes, since entering the ready state opens the screen
  // for it.
  main().currentLevel = 3;
  main().ChangeState(State::InGameReady);
  EXPECT_EQ(popupName(), "Ready");
  EXPECT_EQ(main().currentState(), State::InGameReady);
}

// ---- time scale ----

TEST_F(MainManagerTest, OnlyOneTimeScaleIsSaved) {
  // The first TimeScale(0) saves 1, the second saves 0 over it, and restoring then gives 0. Stops
  // must therefore not be nested: the original scale is lost.
  Time::SetTimeScale(1);
  MainManager::TimeScale(0);
  MainManager::TimeScale(0);
  MainManager::RestoreTimeScale();
  EXPECT_EQ(Time::timeScale(), 0) << "the second set saved the 0 of the first";
  MainManager::TimeScale(0.5f);
  // Without an argument TimeScale reads the current value and saves nothing.
  EXPECT_EQ(MainManager::TimeScale(), 0.5f);
  MainManager::RestoreTimeScale();
  EXPECT_EQ(Time::timeScale(), 0);
}

// ---- level actions ----

TEST_F(MainManagerTest, GameStartRunsTheLevelAndPreviewRunsItWithoutSoundOrAnalytics) {
  SettledProfile();
  Boot();
  EXPECT_TRUE(platform::Audio::null()->IsMusicPlaying()) << "the music starts with the menu";
  // Drops what the menu has already played, so the effect list below holds only the sound of the
  // level start.
  platform::Audio::null()->Clear();
  main().currentLevel = 2;
  main().ChangeState(State::InGameReady);
  main().GameStart();
  EXPECT_EQ(main().currentState(), State::InGame);
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(session->currentLevel, 2);
  EXPECT_FALSE(session->isPreview());
  EXPECT_EQ(character().runningLevel, 2);
  EXPECT_EQ(platform::Audio::null()->effects(), std::vector<std::string>{"sounds/sfx_07.wav"});
  // currentLevel is 2 and the event carries 3.
  EXPECT_EQ(events(), std::vector<std::string>{"Ready1 Play=3"});

  main().Retry();
  main().GameStartPreview();
  EXPECT_TRUE(session->isPreview());
  // The preview does initialise the session a second time, but it adds neither an effect nor an
  // event.
  EXPECT_EQ(session->inits, 2);
  EXPECT_EQ(platform::Audio::null()->effects().size(), 1u);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(MainManagerTest, RetryCountsOnlyRealRuns) {
  SettledProfile();
  Boot();
  main().GameStart();
  main().Retry();
  EXPECT_EQ(session->RetryCount(), 1);
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(popupName(), "Ready");
  // The retry after this preview resets the character like any other, but leaves the session's
  // count at 1.
  main().GameStartPreview();
  main().Retry();
  EXPECT_EQ(session->RetryCount(), 1) << "a preview run is not a retry";
  EXPECT_EQ(character().retries, 3) << "entering Main and each Retry reset the character";
}

TEST_F(MainManagerTest, NextLevelAdvancesAndUnlocks) {
  SettledProfile();
  int changed = -1;
  // Starts from -1, which is no stage, so an unchanged value shows that the event did not fire.
  PlayerData::onStageChanged.Add([&](int stage) { changed = stage; });
  Boot();
  main().currentLevel = 0;
  main().ChangeState(State::InGameResult);
  main().NextLevel();
  EXPECT_EQ(main().currentLevel, 1);
  EXPECT_EQ(profile().LastOpenStage, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(popupName(), "Ready");

  // Replaying an old level does not lower the last open stage.
  profile().LastOpenStage = 5;
  changed = -1;
  // Goes from level 1 to 2 while stage 5 is already open, so there is nothing to unlock and no
  // event to send.
  main().NextLevel();
  EXPECT_EQ(main().currentLevel, 2);
  EXPECT_EQ(profile().LastOpenStage, 5);
  EXPECT_EQ(changed, -1);
}

TEST_F(MainManagerTest, AFailedSaveOnNextLevelIsLoggedAndTheGameGoesOn) {
  SettledProfile();
  Boot();
  std::vector<std::string> errors;
  platform::Debug::SetListener([&](platform::Debug::Level level, std::string_view line) {
    if (level == platform::Debug::Level::Error) errors.emplace_back(line);
  });
  main().currentLevel = 0;
  main().ChangeState(State::InGameResult);
  // Armed just before NextLevel, because it makes the next rename fail and the save done there
  // must be the one to meet it.
  platform::Storage::FailNextRenameForTest();
  main().NextLevel();
  // The listener writes to the local vector, so it is removed before that vector goes out of
  // scope.
  platform::Debug::SetListener(nullptr);
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(profile().LastOpenStage, 1) << "kept in memory for the next save";
  EXPECT_EQ(errors.size(), 1u);
}

// A failed save is told to the player once per session, in the menu; the stage list it covered
// comes back after the notice.
TEST_F(MainManagerTest, AFailedSaveIsToldOnceInTheMenu) {
  SettledProfile();
  Boot();
  main().currentLevel = 0;
  main().ChangeState(State::InGameResult);
  // The save inside NextLevel fails, but the notice is held back until the state returns to Main.
  platform::Storage::FailNextRenameForTest();
  main().NextLevel();
  EXPECT_NE(main().currentPopupIdx, Popup::Description) << "not during a level";
  main().ChangeState(State::Main);
  EXPECT_EQ(main().currentPopupIdx, Popup::Description);
  EXPECT_EQ(DescriptionPopup::popupType, DescriptionPopupType::SAVE_FAILED);
  // Closing the notice frees the slot for the stage list, which the return from a level would have
  // opened at once.
  DescriptionPopup::Ok();
  EXPECT_EQ(popupName(), "StageList");
  // A second failure in the same session: Save still reports it, but returning to the menu opens
  // no further notice.
  platform::Storage::FailNextRenameForTest();
  EXPECT_FALSE(profile().Save());
  main().ChangeState(State::InGameReady);
  main().ChangeState(State::Main);
  EXPECT_NE(main().currentPopupIdx, Popup::Description) << "told once per session";
}

TEST_F(MainManagerTest, NextLevelOnTheLastLevelReturnsToTheStageList) {
  SettledProfile();
  Boot();
  // Levels count from 0, so the last one is one below the level count.
  const int last = main().maxLevel - 1;
  main().currentLevel = last;
  main().ChangeState(State::InGameResult);
  main().NextLevel();
  EXPECT_EQ(main().currentLevel, last);
  EXPECT_EQ(main().currentState(), State::Main);
  EXPECT_EQ(popupName(), "StageList");
}

TEST_F(MainManagerTest, CheckMaxLevelCapsAtTheLevelCount) {
  SettledProfile();
  Boot();
  // Overrides the count read from the level table to give the checks fixed numbers. A value equal
  // to the count passes unchanged, so the cap is 20 and not 19.
  main().maxLevel = 20;
  EXPECT_EQ(main().CheckMaxLevel(3), 3);
  EXPECT_EQ(main().CheckMaxLevel(20), 20);
  EXPECT_EQ(main().CheckMaxLevel(99), 20);
}

// ---- overlays ----

TEST_F(MainManagerTest, EachOverlayKindOpensOnceAboveThePopupSlot) {
  SettledProfile();
  Boot();
  main().OpenPopup(Popup::Setting);
  auto* slot = popupGo();
  main().OpenNotEnoughGold();
  // The second call finds the overlay already open and adds nothing.
  main().OpenNotEnoughGold();
  main().OpenInGameHintShop();
  main().OpenInGameGoldShop();
  // Names the prefab that OpenTutorial will show, so it has to be set before the call.
  main().currentTutorial = platform::AssetReference("overlay_not_hand");
  main().OpenTutorial();
  h.RunFrame();
  auto* canvas2 = main().popupCanvas2.get();
  // One child for each kind: shortage notice, hint shop, gold shop and tutorial.
  EXPECT_EQ(canvas2->children().size(), 4u);
  EXPECT_EQ(main().InGameHintHandle.instance()->name(), "Popup_HintShop");
  EXPECT_EQ(main().InGameShopHandle.instance()->name(), "Popup_GoldShop");
  EXPECT_EQ(popupGo(), slot) << "overlays leave the slot alone";

  main().CloseTutorial();
  // Closing invalidates the handle, and that is what lets the same kind open again.
  EXPECT_FALSE(main().TutorialHandle.IsValid());
  main().OpenTutorial();
  EXPECT_TRUE(main().TutorialHandle.IsValid()) << "a closed kind opens again";
}

// ---- back key ----

TEST_F(MainManagerTest, BackKeyStepsInOrder) {
  SettledProfile();
  Boot();
  int pressed = 0;
  // Fills every layer the back key knows. The tutorial reference is set on each call because
  // closing the tutorial empties it, and pressBack comes last so that it is the counting handler
  // whatever the overlays set.
  auto armAll = [&] {
    main().currentTutorial = platform::AssetReference("overlay_not_hand");
    main().OpenTutorial();
    main().OpenInGameGoldShop();
    main().OpenInGameHintShop();
    MainManager::pressBack = [&] { ++pressed; };
    h.RunFrame();
  };
  armAll();
  // Each press removes one layer: tutorial, gold shop, hint shop, then the pressBack handler, and
  // only then the state's own action.
  main().BackKey();
  EXPECT_FALSE(main().TutorialHandle.IsValid());
  EXPECT_TRUE(main().currentTutorial.empty());
  EXPECT_TRUE(main().InGameShopHandle.IsValid());
  main().BackKey();
  EXPECT_FALSE(main().InGameShopHandle.IsValid());
  EXPECT_TRUE(main().InGameHintHandle.IsValid());
  main().BackKey();
  EXPECT_FALSE(main().InGameHintHandle.IsValid());
  EXPECT_EQ(pressed, 0);
  main().BackKey();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(MainManager::pressBack, nullptr) << "consumed once";
  main().BackKey();
  EXPECT_EQ(popupName(), "Description") << "in Main the back key asks to quit";
  EXPECT_EQ(DescriptionPopup::popupType, DescriptionPopupType::EXIT_GAME);

  // Blocked or in the prologue: nothing at all.
  armAll();
  MainManager::isBlockBack = true;
  main().BackKey();
  // The flag is static, so it is cleared at once and cannot block the back key in a later step.
  MainManager::isBlockBack = false;
  main().isPrologue = true;
  main().BackKey();
  main().isPrologue = false;
  EXPECT_TRUE(main().TutorialHandle.IsValid());
  EXPECT_EQ(pressed, 1);

  // The shortage overlays do not close on the back key.
  main().OpenNotEnoughGold();
  main().OpenNotHandPopup();
  // Four presses use up the three overlays and the handler armed above; the two shortage overlays
  // must survive them all.
  for (int i = 0; i < 4; ++i) main().BackKey();
  EXPECT_TRUE(main().NotEnoughPopupHandle.IsValid());
  EXPECT_TRUE(main().NotHandPopupHandle.IsValid());
}

TEST_F(MainManagerTest, BackKeyInARun) {
  SettledProfile();
  Boot();
  main().GameStart();
  // A handler would be run before the action of the running level, so it is removed to reach that
  // action.
  MainManager::pressBack = nullptr;
  main().BackKey();
  EXPECT_EQ(popupName(), "Pause");
  EXPECT_EQ(Time::timeScale(), 1) << "the pause popup pauses the timelines itself";

  // Over: nothing.
  main().ClosePopup();
  MainManager::pressBack = nullptr;
  // The run has ended but the state is still InGame, so the back key must neither pause nor leave.
  session->GameOver();
  main().BackKey();
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(main().currentState(), State::InGame);

  // A queued popup waits: nothing.
  session->gameOver = false;
  main().AddPopup(Popup::Vip);
  main().BackKey();
  EXPECT_EQ(popupName(), "None");
  // Empties the queue again, since a waiting popup would also stop the back key in the preview
  // below.
  main().popupStack.clear();

  // In a preview the back key retries (with the hint bookkeeping of a retry).
  main().GameStartPreview();
  // With a hint used, the retry is counted in the separate after-hint counter. The plain retry
  // count stays 0 because this run is a preview.
  session->SetUseHint(true);
  MainManager::pressBack = nullptr;
  main().BackKey();
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(session->RetryAfterHintCount(), 1);
  EXPECT_EQ(session->RetryCount(), 0);
}

TEST_F(MainManagerTest, BackKeyIsReadEachFrame) {
  SettledProfile();
  Boot();
  int pressed = 0;
  MainManager::pressBack = [&] { ++pressed; };
  // Goes through the input system and not through BackKey, so it takes a frame in which the
  // manager reads the key.
  platform::Input::PressBack();
  h.RunFrame();
  EXPECT_EQ(pressed, 1);
}

TEST_F(MainManagerTest, QuitConfirmation) {
  SettledProfile();
  Boot();
  main().OpenQuitGame();
  ASSERT_NE(DescriptionPopup::Instance, nullptr);
  // Calls the handler the quit question has installed. Answering No closes the popup and clears
  // both callbacks without quitting.
  MainManager::pressBack();  // the back key answers No
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(DescriptionPopup::onYes, nullptr);
  EXPECT_EQ(DescriptionPopup::onNo, nullptr);
  EXPECT_EQ(quits->quits, 0);

  main().OpenQuitGame();
  DescriptionPopup::Instance->Yes();
  EXPECT_EQ(quits->quits, 1);
  EXPECT_EQ(DescriptionPopup::onNo, nullptr);
}

TEST_F(MainManagerTest, SentToTheBackgroundDuringARunOpensPause) {
  SettledProfile();
  Boot();
  h.engine().SetApplicationPaused(true);
  // Coming back to the foreground opens nothing; the manager reacts to being paused, and then only
  // while a level runs.
  h.engine().SetApplicationPaused(false);
  EXPECT_EQ(popupName(), "None") << "not in a run";
  // A preview counts as a run here, although it is left out of the retry count and the analytics.
  main().GameStartPreview();
  h.engine().SetApplicationPaused(true);
  EXPECT_EQ(popupName(), "Pause");
  h.engine().SetApplicationPaused(false);
  main().ClosePopup();
  session->GameOver();
  h.engine().SetApplicationPaused(true);
  EXPECT_EQ(popupName(), "None") << "the level is over";
}

// ---- prologue ----

TEST_F(MainManagerTest, PrologueEndOpensLevelOneOnceAndPutsThePrologueAway) {
  // A later stage is already open, which shows that the end of the prologue goes to the first
  // level whatever the progress.
  profile().LastOpenStage = 4;
  Boot();
  ASSERT_TRUE(main().isPrologue);
  MainManager::PrologueEndStatic();
  EXPECT_FALSE(main().isPrologue);
  EXPECT_EQ(main().currentLevel, 0);
  EXPECT_EQ(main().currentState(), State::InGameReady);
  auto* ready = popupGo();
  ASSERT_NE(ready, nullptr);
  MainManager::PrologueEndStatic();
  EXPECT_EQ(popupGo(), ready) << "the second end does nothing";
  // The prologue object outlives the state change by about a second: still active after 0.9 s,
  // inactive by 1.1 s.
  h.RunSeconds(0.9);
  EXPECT_TRUE(main().prologueGo->activeSelf());
  h.RunSeconds(0.2);
  EXPECT_FALSE(main().prologueGo->activeSelf());
}

// ---- badges, locale ----

TEST_F(MainManagerTest, FreeGoldBadgeReturnsOneDayAfterItWasTaken) {
  SettledProfile();
  Boot();
  const auto now = h.clock().Now();
  struct Row {
    double secondsAgo;
    bool shown;
  } rows[] = {{0, false}, {86399, false}, {86400, true}, {200000, true}};
  for (auto& r : rows) {
    profile().lastShop200 = now.AddSeconds(-r.secondsAgo);
    main().UpdateIconGroup();
    for (auto& mark : main().shop200_mark)
      EXPECT_EQ(mark->activeSelf(), r.shown) << r.secondsAgo << " s ago";
  }
}

TEST_F(MainManagerTest, RemindersAreRescheduledAtStartAndOnALocaleChangeOnlyWhenOn) {
  SettledProfile();
  auto service = std::make_unique<platform::RecordingLocalNotifications>();
  // The reference stays usable after the pointer is moved away, because only the ownership changes
  // and not the object.
  auto& notes = *service;
  platform::LocalNotifications::SetCurrent(std::move(service));
  // Plants an old reminder with id 3, so the empty list after Boot proves that start-up cancelled
  // it.
  notes.Send(3, "reminder_channel1", {"old", "old", "icon_0", platform::DateTime()});
  profile().IsPush = false;
  Boot();
  EXPECT_TRUE(notes.scheduled.empty()) << "start-up cancels ids 1 to 7, registers none when off";
  platform::Localization::SetSelectedLocale("ko");
  EXPECT_TRUE(notes.scheduled.empty()) << "a language change with reminders off schedules nothing";
  profile().IsPush = true;
  // The language changes back with reminders on, so this time all seven are registered.
  platform::Localization::SetSelectedLocale("en");
  EXPECT_EQ(notes.scheduled.size(), 7u);
}

TEST_F(MainManagerTest, StartingWithRemindersOnSchedulesSeven) {
  SettledProfile();
  auto service = std::make_unique<platform::RecordingLocalNotifications>();
  auto& notes = *service;
  platform::LocalNotifications::SetCurrent(std::move(service));
  profile().IsPush = true;
  Boot();
  ASSERT_EQ(notes.scheduled.size(), 7u);
  // The id matches the number of days ahead, so reminder 7 fires a week from now.
  EXPECT_EQ(notes.scheduled.at(7).notification.fireTime, h.clock().Now().AddDays(7));
}

TEST_F(MainManagerTest, TheCharacterWearsTheSelectedInventorySkin) {
  SettledProfile();
  Boot();
  EXPECT_EQ(character().skin, "basic") << "the default inventory's first entry, SHOP801";
  auto& ninja = profile().AddInventoryItem("SHOP802");
  ninja.Count = 1;
  // The selection is a position in the inventory and not an id, so the position is looked up
  // first. The character changes its skin straight away.
  profile().SetSelectedSkil(profile().GetInventoryItemIdx("SHOP802"));
  EXPECT_EQ(character().skin, "ninja");
  // A position outside the inventory (a damaged save) changes nothing.
  profile().SelectedSkin = 99;
  main().OnSkinChange();
  EXPECT_EQ(character().skin, "ninja");
}

TEST_F(MainManagerTest, StartingTheTenthLevelPreparesTheReviewPrompt) {
  auto review = std::make_unique<platform::RecordingReviewService>();
  // Keeps access to the fake after its ownership moves to the review service.
  auto* fake = review.get();
  platform::ReviewService::SetCurrent(std::move(review));
  SettledProfile();
  Boot();
  // Levels count from 0, so 9 is the tenth. It runs last because the request it leaves pending
  // would spoil the zero expected for the other two.
  for (int level : {8, 10, 9}) {
    main().currentLevel = level;
    main().GameStart();
    EXPECT_EQ(fake->pendingRequests.size(), level == 9 ? 1u : 0u) << level;
  }
}

// ---- backgrounds ----

TEST_F(MainManagerTest, BackgroundsReplaceEachOtherAndALevelWithoutOneHasNone) {
  SettledProfile();
  Boot();
  // The background is not there straight after Boot; its load lands during a frame.
  h.RunFrame();
  ASSERT_TRUE(main().currentBG);
  EXPECT_EQ(main().currentBG->name(), "BG_Main");
  // Index 0 has a background and index 1 an empty reference, so SetBG(1) must remove the old one
  // and load nothing.
  character().backgrounds = {platform::AssetReference("bg_main"), platform::AssetReference()};
  main().SetBG(1);
  h.RunFrame();
  EXPECT_FALSE(main().currentBG);
  // Two switches before the first load lands keep only the last background.
  main().SetBGMain();
  // No frame runs between the two calls, so both loads are under way together and the first must
  // not leave its object under the root.
  main().SetBG(0);
  h.RunFrames(2);
  EXPECT_EQ(main().bgRoot->children().size(), 1u);
  EXPECT_TRUE(main().currentBG);
}

}  // namespace

}  // namespace flow_test
