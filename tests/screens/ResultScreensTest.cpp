/*
 * Checks the two screens that end a run: success with its stars, gold and share button, and
 * failure with its tips and hint offers. EndRun opens either one, after the test has set the
 * LevelManager statics or profile values that the popup reads. The tests then tap buttons and
 * compare the state the game moves to with the recorded flow events. Hint use and the retry count
 * are followed over several runs, since they have to outlive a single popup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "economy/PayoutService.h"
#include "platform/core/Time.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedText.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/RecordingShareSheet.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "screens/ResultFailedPopup.h"
#include "screens/ResultSuccessPopup.h"
#include "screens/ScreensFixture.h"

namespace screens_test {
namespace {

class ResultScreensTest : public ScreensFixture {
 protected:
  void SetUp() override { StartRun(); }
  // Ends the run the way the level end does: the result state, then the popup.
  void EndRun(bool success) {
    // The state is changed before the popup opens, so the popup belongs to the result state. The
    // frame lets it start before its widgets are read.
    main().ChangeState(State::InGameResult);
    main().OpenPopup(success ? Popup::ResultSuccess : Popup::ResultFail);
    h.RunFrame();
  }
  // Gives each FlowInGame parameter as "key/value", in the order recorded.
  std::vector<std::string> Flows() {
    std::vector<std::string> out;
    for (auto& e : analytics->events)
      if (e.name == "FlowInGame")
        for (auto& [k, v] : e.params) out.push_back(k + "/" + v);
    return out;
  }
  ResultSuccessPopup* success() { return popupGo()->GetComponent<ResultSuccessPopup>(); }
  ResultFailedPopup* failure() { return popupGo()->GetComponent<ResultFailedPopup>(); }
  std::string StarState(int i) { return success()->starAnim[i]->GetCurrentStateName(); }
};

TEST_F(ResultScreensTest, OneOldAndTwoNewStarsPopInOneThirdOfASecondApart) {
  // The first array holds the stars owned before the run and the second those held after it; the
  // difference is what gets animated. Here star 0 is old, and stars 1 and 2 are new.
  LevelManager::StarArrayOrigin = {true, false, false};
  LevelManager::StarArray = {true, true, true};
  LevelManager::rewardGold = 6;
  EndRun(true);
  EXPECT_EQ(success()->rewardGold->text, "X 6");
  h.RunFrame();
  EXPECT_EQ(StarState(0), "on");
  EXPECT_EQ(StarState(1), "off");
  EXPECT_EQ(StarState(2), "off");

  ASSERT_TRUE(h.RunUntil([&] { return StarState(1) == "action"; }, 120));
  // The new stars wait for the popup's own opening animation, so it must have reached its end
  // state by the time the first one pops.
  EXPECT_TRUE(success()->popupAnim->IsInState(ResultSuccessPopup::kEndState));
  EXPECT_EQ(StarState(2), "off") << "the second new star waits 0.33 s";
  const float start = platform::Time::time();
  ASSERT_TRUE(h.RunUntil([&] { return StarState(2) == "action"; }, 120));
  // The second star can only be seen on a frame boundary, so the gap may be off by one and a half
  // frames at 60 per second, or 0.025 s.
  EXPECT_NEAR(platform::Time::time() - start, 0.33f, 1.5f / 60);
}

TEST_F(ResultScreensTest, ALevelAlreadyWonWithThreeStarsLightsThemWithoutAnimation) {
  LevelManager::StarArrayOrigin = {true, true, true};
  LevelManager::StarArray = {true, true, true};
  LevelManager::rewardGold = 0;
  EndRun(true);
  EXPECT_EQ(success()->rewardGold->text, "X 0");
  // Two seconds is well beyond the 0.33 s between stars, so an animation started by mistake would
  // have had time to begin.
  h.RunSeconds(2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StarState(i), "on");
}

TEST_F(ResultScreensTest, SuccessButtonsReportAndNavigate) {
  struct Row {
    const char* button;
    const char* flow;
    State state;
  };
  // Next stands last because it moves the level on; the check after the loop reads that value,
  // which the rows before it would reset to 0.
  const Row rows[] = {{"Panel/Home", "Success/HOME", State::Main},
                      {"Panel/Retry", "Success/RETRY", State::InGameReady},
                      {"Panel/Next", "Success/NEXT", State::InGameReady}};
  for (const Row& r : rows) {
    // Events and level are reset for each row, so the comparison sees the one report of this
    // button. No new run is started: EndRun opens the result from whatever state the last button
    // led to.
    analytics->events.clear();
    main().currentLevel = 0;
    EndRun(true);
    Tap(r.button);
    EXPECT_EQ(Flows(), std::vector<std::string>{r.flow}) << r.button;
    EXPECT_EQ(main().currentState(), r.state) << r.button;
  }
  EXPECT_EQ(main().currentLevel, 1) << "next moved on";
  analytics->events.clear();
  EndRun(true);
  main().CloseTutorial();  // the first levels ship a tutorial overlay, which back would close
  main().BackKey();
  EXPECT_EQ(Flows(), std::vector<std::string>{"Success/HOME"});
}

TEST_F(ResultScreensTest, ShareMakesOnePopupThatSharesAgainAndATapDuringAShareIsIgnored) {
  auto recording = std::make_unique<platform::RecordingShareSheet>();
  // Taken before the move, because the share sheet service owns the object afterwards. The pointer
  // is used to count the shares while that sheet stays current.
  auto* sheet = recording.get();
  platform::ShareSheet::SetCurrent(std::move(recording));
  EndRun(true);
  // The flag is static and is set by hand to act as a share in progress. It has to be cleared
  // again below, or the real tap would be ignored too.
  ResultSuccessPopup::isShareActive = true;
  Tap("Panel/Share");
  EXPECT_TRUE(Flows().empty()) << "a share under way ignores the tap";
  EXPECT_FALSE(success()->sharePopupHandle);

  ResultSuccessPopup::isShareActive = false;
  Tap("Panel/Share");
  EXPECT_EQ(Flows(), std::vector<std::string>{"Success/SHARE"});
  ASSERT_TRUE(success()->sharePopupHandle);
  EXPECT_EQ(sheet->shared.size(), 1u) << "the popup captured after its first frame";
  EXPECT_FALSE(ResultSuccessPopup::isShareActive);
  // This handle is a copy kept by the test. It reads as empty once the object is destroyed, so it
  // can still be asked after the success screen and its own handle are gone.
  platform::Ref<platform::GameObject> shared = success()->sharePopupHandle;

  // The next press asks the same share popup to capture again.
  Tap("Panel/Share");
  EXPECT_EQ(sheet->shared.size(), 2u);
  // The same object serves both shares, so repeated taps do not pile up popups.
  EXPECT_EQ(success()->sharePopupHandle.get(), shared.get());
  main().ChangeState(State::Main);
  h.RunFrame();
  EXPECT_FALSE(shared) << "the share popup goes with the success screen";
}

TEST_F(ResultScreensTest, TipsCycleWithTheRetryCount) {
  LevelManager::currentLevelData.tips = {"TIP_DEFAULT_01", "TIP_DEFAULT_02", "TIP_DEFAULT_03"};
  // The tip is the retry count modulo the number of tips: with three tips, retry 3 wraps round to
  // the first.
  const char* expected[] = {"TIP_DEFAULT_01", "TIP_DEFAULT_02", "TIP_DEFAULT_03", "TIP_DEFAULT_01"};
  for (int retry = 0; retry < 4; ++retry) {
    LevelManager::RetryCount = retry;
    EndRun(false);
    EXPECT_EQ(failure()->tipString->key, expected[retry]) << "retry " << retry;
    // The key alone would not show that the text on screen was updated, so the label is compared
    // with the translated string as well.
    EXPECT_EQ(failure()->tipString->gameObject().GetComponent<platform::Text>()->text,
              platform::Localization::GetString(expected[retry]));
  }
}

TEST_F(ResultScreensTest, RetryWithHintStaysDisabledOnceAHintWasTaken) {
  profile().SetInventoryItem("Hint", 0).Count = 2;
  EndRun(false);
  EXPECT_EQ(failure()->hintCount->text, "x2");
  EXPECT_TRUE(failure()->btnRetryHint->IsInteractable());
  Tap("Panel/RetryHint");
  EXPECT_EQ(Flows(), std::vector<std::string>{"Failure/RETRY_HINT"});
  EXPECT_TRUE(LevelManager::UseHint);
  EXPECT_EQ(profile().GetInventoryItem("Hint")->Count, 1);
  EXPECT_EQ(main().currentState(), State::InGameReady);

  // Each later failure opens a new popup, so the disabled button has to come from the remembered
  // hint and not from the widget's old state. The count stays at 1 because no further hint is
  // taken.
  for (int i = 0; i < 2; ++i) {  // later failures of the same level
    main().GameStart();
    EndRun(false);
    EXPECT_FALSE(failure()->btnRetryHint->IsInteractable());
    EXPECT_EQ(failure()->hintCount->text, "x1");
  }
  Tap("Panel/Close");
  EXPECT_EQ(main().currentState(), State::Main);
  EXPECT_FALSE(LevelManager::UseHint) << "leaving the level forgets the hint";
}

TEST_F(ResultScreensTest, NoHintsOpenTheHintShopAndAPayoutUpdatesTheCount) {
  profile().SetInventoryItem("Hint", 0).Count = 0;
  EndRun(false);
  EXPECT_EQ(failure()->hintCount->text, "x0");
  Tap("Panel/RetryHint");
  // With an empty stock the button leads to the shop instead of a retry, so the state stays on the
  // result and no flow is reported.
  EXPECT_TRUE(main().InGameHintHandle.IsValid()) << "the in-game hint shop opens";
  EXPECT_EQ(main().currentState(), State::InGameResult);
  EXPECT_TRUE(Flows().empty());

  profile().GetInventoryItem("Hint")->Count = 5;
  // The stock is raised first and the event sent second, as the open failure popup reads the new
  // count when the event reaches it.
  PayoutService::OnItemPayComplete.Invoke("SHOP601");
  EXPECT_EQ(failure()->hintCount->text, "x5");
}

TEST_F(ResultScreensTest, HintForGoldRetriesOnlyWhenTheGoldReaches) {
  const uint32_t price =
      static_cast<uint32_t>(std::lround(profile().shopDataList->FindShopData("SHOP604")->cost));
  // One short of the price, the closest amount that must still be refused.
  profile().gold = price - 1;
  EndRun(false);
  EXPECT_EQ(popupGo()->FindChild("Panel/HintGold/Price")->GetComponent<platform::Text>()->text,
            std::to_string(price));
  Tap("Panel/HintGold");
  EXPECT_TRUE(main().NotEnoughPopupHandle.IsValid());
  EXPECT_TRUE(Flows().empty()) << "a shortage reports nothing";
  profile().gold = 150;
  // The same popup is tapped again after the gold is raised, so the price has to be checked
  // against the profile at the tap, not when the popup opens.
  Tap("Panel/HintGold");
  EXPECT_EQ(Flows(), std::vector<std::string>{"Failure/RETRY_HINT_GOLD"});
  EXPECT_EQ(profile().gold, 150u - price);
  EXPECT_EQ(main().currentState(), State::InGameReady);
}

TEST_F(ResultScreensTest, TheFailureTutorialGoesWithTheFailureScreen) {
  main().currentLevel = 1;  // the second level offers a tutorial on its failure screen
  main().ChangeState(State::InGameReady);
  main().GameStart();
  EndRun(false);
  // The overlay is looked up one frame later than the popup itself, to give it time to load and
  // appear.
  h.RunFrame();
  auto* tutorial = main().TutorialHandle.instance();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->name(), "Tutorial_FailTips");
  Tap("Panel/Retry");
  h.RunFrames(2);
  EXPECT_EQ(main().currentState(), State::InGameReady);
  // The lookup by path shows that the object has left the scene, not merely that the handle was
  // dropped.
  EXPECT_EQ(h.scene().FindPath("Canvas/PopupCanvas2/Tutorial_FailTips"), nullptr);
}

TEST_F(ResultScreensTest, FailureRetryAndBackKey) {
  EndRun(false);
  Tap("Panel/Retry");
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(LevelManager::RetryCount, 1);
  // A new run is started before the second failure, so the back key is tried on a popup that
  // follows a real retry.
  main().GameStart();
  EndRun(false);
  main().CloseTutorial();  // the first levels ship a tutorial overlay, which back would close
  main().BackKey();
  EXPECT_EQ(main().currentState(), State::Main);
  // Events are kept over both failures, so the list shows the two reports in order, with the back
  // key reported like the home button.
  EXPECT_EQ(Flows(), (std::vector<std::string>{"Failure/RETRY", "Failure/HOME"}));
}

}  // namespace
}  // namespace screens_test
