/*
 * Checks the screen shown before a run: the opening report, the tutorial overlay, the ways to get
 * a hint, and the buttons that lead elsewhere. Open brings a level to its ready popup, and most
 * tests then tap a button and compare the profile, the LevelManager statics and the widgets. A
 * hint can be paid from stock or with gold, and either way ends in LevelManager::UseHint. That
 * flag lives outside the popup, which is how a hint outlasts a retry that opens the popup anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "economy/PayoutService.h"
#include "flow/StateHelper.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "profile/GoldUpdater.h"
#include "schema/ShopDataList.h"
#include "screens/ReadyPopup.h"
#include "screens/ScreensFixture.h"

namespace screens_test {
namespace {

class ReadyPopupTest : public ScreensFixture {
 protected:
  // Boots only if nothing is running yet, so a test can boot first, prepare the profile and then
  // open the screen without losing those changes. The two frames give the popup time to open and
  // set up its widgets.
  void Open(int level = 0) {
    if (!MainManager::instance) Boot();
    main().currentLevel = level;
    main().ChangeState(State::InGameReady);
    h.RunFrames(2);
    ASSERT_EQ(popupName(), "Ready");
  }
  ReadyPopup* ready() { return popupGo()->GetComponent<ReadyPopup>(); }
  // Serves for reading and writing, since it returns a reference to the stored count. The 0 leaves
  // an existing count as it is, which the checks after a hint is used rely on.
  int& hints() { return profile().SetInventoryItem("Hint", 0).Count; }
  // Collects the parameter keys of events whose name starts with "Ready"; rfind with position 0 is
  // a prefix test.
  std::vector<std::string> ReadyEvents() {
    std::vector<std::string> out;
    for (auto& e : analytics->events)
      if (e.name.rfind("Ready", 0) == 0)
        for (auto& [k, v] : e.params) out.push_back(k);
    return out;
  }
  bool HintOutlineShown() {
    auto* skribe = ready()->skribe.get();
    return skribe && skribe->hintGraphic && skribe->hintGraphic->enabled();
  }
};

TEST_F(ReadyPopupTest, OpeningStampsTheAttemptAndTheFirstStartOnce) {
  Boot();
  h.RunSeconds(1);
  Open(0);
  // The attempt is stamped when the screen opens and some frames have run since, so the times are
  // compared with a margin of 0.1 s.
  EXPECT_NEAR(LevelManager::GameStarTime, platform::Time::realtimeSinceStartup(), 0.1);
  EXPECT_EQ(ready()->currentLevel, 0);
  EXPECT_TRUE(profile().GetClearData(0).IsStartFirst);
  int firsts = 0;
  // Adds 1 for each event whose name starts with GameStart, as the comparison yields a bool.
  for (auto& e : analytics->events) firsts += e.name.rfind("GameStart", 0) == 0;
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(ready()->inkText->text, "100");

  main().ChangeState(State::Main);
  Open(0);
  firsts = 0;
  for (auto& e : analytics->events) firsts += e.name.rfind("GameStart", 0) == 0;
  EXPECT_EQ(firsts, 1) << "only the first start of a level is reported";

  analytics->events.clear();
  main().CloseTutorial();  // the first levels ship a tutorial overlay, which back would close
  main().BackKey();
  EXPECT_EQ(main().currentState(), State::Main);
  EXPECT_FALSE(ReadyEvents().empty());
}

TEST_F(ReadyPopupTest, TheTutorialOverlayGoesWhenTheRunOrThePreviewStarts) {
  for (const bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "run");
    Open(0);
    h.RunFrame();
    ASSERT_NE(main().TutorialHandle.instance(), nullptr) << "the first level offers a tutorial";
    if (preview)
      main().GameStartPreview();
    else
      main().GameStart();
    h.RunFrames(2);
    EXPECT_FALSE(main().TutorialHandle.IsValid());
    EXPECT_EQ(h.scene().FindPath("Canvas/PopupCanvas2/Tutorial_DrawThroughHand"), nullptr);
    main().ChangeState(State::Main);
  }
}

TEST_F(ReadyPopupTest, TheHintMarkerShowsWhereTheFillStandsAfterTheHint) {
  Open();
  LevelManager::InkSizeHint = 75;  // a hint of 75 ink on a budget of 150
  ready()->SetupHintSize();
  EXPECT_TRUE(ready()->inkGaugeHint->gameObject().activeSelf());
  // 75 of 150 leaves half the ink, so the marker stands at 400, half of a gauge 800 high, and the
  // text says 50.
  EXPECT_FLOAT_EQ(ready()->inkGaugeHint->anchoredPosition.y, 400);
  EXPECT_EQ(ready()->inkHintText->text, "50");
  EXPECT_EQ(ready()->inkHintText->color.a, 1.0f);
  EXPECT_EQ(ready()->inkHintArrow->color, ready()->hintColor);
}

TEST_F(ReadyPopupTest, UsingAHintDisablesTheButtonAlsoAfterARetry) {
  Boot();
  hints() = 2;
  Open();
  EXPECT_EQ(ready()->hintCount->text, "x2");
  EXPECT_FALSE(ready()->inkGaugeHint->gameObject().activeSelf());
  Tap("Bottom/Hint");
  EXPECT_TRUE(LevelManager::UseHint);
  EXPECT_EQ(hints(), 1);
  EXPECT_EQ(ready()->hintCount->text, "x1");
  EXPECT_FALSE(ready()->btnShowHint->IsInteractable());
  EXPECT_TRUE(ready()->inkGaugeHint->gameObject().activeSelf());
  EXPECT_TRUE(HintOutlineShown());
  Tap("Bottom/Hint");
  EXPECT_EQ(hints(), 1) << "a disabled button spends nothing";

  // The retry opens a new popup, which has to rebuild the disabled button, the marker and the
  // outline from the hint flag kept in LevelManager.
  StateHelper::RetryStatic();  // the level again, same attempt series
  h.RunFrames(2);
  ASSERT_EQ(popupName(), "Ready");
  EXPECT_FALSE(ready()->btnShowHint->IsInteractable());
  EXPECT_TRUE(ready()->inkGaugeHint->gameObject().activeSelf());
  EXPECT_TRUE(HintOutlineShown()) << "the outline is back at once";
}

TEST_F(ReadyPopupTest, WithoutHintsTheButtonOpensTheHintShopAndAPayoutUpdatesTheCount) {
  Boot();
  hints() = 0;
  Open();
  Tap("Bottom/Hint");
  EXPECT_TRUE(main().InGameHintHandle.IsValid());
  EXPECT_FALSE(LevelManager::UseHint);
  hints() = 3;
  // The count is changed before the event is raised because the label is refreshed when the event
  // arrives, not when the profile changes.
  PayoutService::OnItemPayComplete.Invoke("SHOP601");
  EXPECT_EQ(ready()->hintCount->text, "x3");
}

TEST_F(ReadyPopupTest, HintsForGoldChargeTheirPriceAndOnlyTheSaleIsDated) {
  struct Case {
    bool sale;
    const char* id;
    bool dated;
  };
  for (const Case c : {Case{false, "SHOP604", false}, Case{true, "SHOP603", true}}) {
    const auto price =
        static_cast<uint32_t>(std::lround(profile().shopDataList->FindShopData(c.id)->cost));
    // Both cases run in one test body, so what the first leaves behind in the statics and in the
    // sale date is reset before the next boot.
    LevelManager::ResetStat();
    profile().lastDailyHintSale = {};
    Boot();
    // Five more than the price: the 5 left over proves that exactly the price was charged, once.
    profile().gold = price + 5;
    hints() = 4;
    std::vector<uint32_t> used;
    // The listener holds a reference to the local vector above, so it must be removed before this
    // pass of the loop ends.
    const auto listener = GoldUpdater::OnGoldUse.Add([&](uint32_t g) { used.push_back(g); });
    Open();
    // The sale is used by a direct call with true, while the regular hint goes through its button.
    if (c.sale)
      ready()->UseHintGold(true);
    else
      Tap("Bottom/HintGold");
    EXPECT_EQ(profile().gold, 5u);
    EXPECT_EQ(used, std::vector<uint32_t>{price});
    EXPECT_TRUE(LevelManager::UseHint);
    EXPECT_EQ(hints(), 4) << "the stock is not touched";
    EXPECT_FALSE(ready()->hintMy->activeSelf());
    EXPECT_EQ(profile().lastDailyHintSale == h.clock().Now(), c.dated);
    GoldUpdater::OnGoldUse.Remove(listener);
    main().ChangeState(State::Main);
    h.RunFrame();
  }
}

TEST_F(ReadyPopupTest, TheGoldButtonShowsTheCataloguePrice) {
  Boot();
  // A catalogue whose regular hint costs 70.4 gold: the button and the charge both say 70.
  auto list = std::make_shared<ShopDataList>(*profile().shopDataList);
  for (auto& entry : list->shopDatas)
    if (entry.Id == "SHOP604") entry.cost = 70.4f;
  // The changed copy replaces the profile's catalogue before the screen opens, so the price label
  // is built from it. With 100 gold, a charge of 70 leaves 30.
  profile().shopDataList = list;
  profile().gold = 100;
  Open();
  EXPECT_EQ(ready()->hintPriceText->text, "70");
  Tap("Bottom/HintGold");
  EXPECT_EQ(profile().gold, 30u);
}

TEST_F(ReadyPopupTest, NotEnoughGoldForAHintSpendsNothing) {
  Boot();
  profile().gold = 20;
  Open();
  Tap("Bottom/HintGold");
  EXPECT_TRUE(main().NotEnoughPopupHandle.IsValid());
  EXPECT_EQ(profile().gold, 20u);
  EXPECT_FALSE(LevelManager::UseHint);
}

TEST_F(ReadyPopupTest, PreviewHomeAndShopLeaveTheScreen) {
  Open();
  Tap("Bottom/Preview");
  EXPECT_EQ(main().currentState(), State::InGame);
  EXPECT_TRUE(LevelManager::isPreview);
  // The preview has left the ready screen, so a retry brings it back before the next button can be
  // tapped.
  StateHelper::RetryStatic();
  h.RunFrames(2);
  Tap("Top/Shop");
  EXPECT_EQ(main().currentState(), State::Shop);
  Open();
  Tap("Top/Home");
  EXPECT_EQ(main().currentState(), State::Main);
  // The events were not cleared in between, so the list covers all three departures, and Close is
  // the key left by the home button.
  const auto events = ReadyEvents();
  for (const char* e : {"Preview", "Shop", "Close"})
    EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
}

}  // namespace
}  // namespace screens_test
