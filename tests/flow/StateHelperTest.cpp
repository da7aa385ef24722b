/*
 * Drives StateHelper's actions on a booted main scene and checks what they leave behind: the main
 * state, the open popup, the session's attempt counters, the profile's gold and stock, and the
 * reported events. Many of the tests start from a failed run and then call one action after
 * another, so later expectations build on the counters and stock that earlier calls left. The
 * static functions and those called on a StateHelper object work on the same session and profile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow/MainSceneFixture.h"
#include "flow/StateHelper.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/l10n/Localization.h"
#include "platform/services/RecordingShareSheet.h"
#include "profile/GoldUpdater.h"

namespace flow_test {

namespace {

using platform::Time;

class StateHelperTest : public MainSceneFixture {
 protected:
  // Boots into a failed run of level 4 with one hint already used and one retry made.
  void InAFailedRun() {
    SettledProfile();
    Boot();
    main().currentLevel = 4;
    main().GameStart();
    main().ChangeState(State::InGameResult);
    // Starting from one retry lets ExpectHintRetry tell an increment (1 to 2) from a counter that
    // is merely set to 1.
    session->SetRetryCount(1);
  }
  InventoryItem* Item(const std::string& id) { return profile().GetInventoryItem(id); }
  uint32_t Price(const char* id) {
    // The cost is rounded to the nearest whole number rather than cut off, so 99.9999 would give
    // 100. The id has to be in the shop list, because the result of the lookup is dereferenced
    // directly.
    return static_cast<uint32_t>(std::lround(profile().shopDataList->FindShopData(id)->cost));
  }
  // All three hint retries end the same way: the hint flag on, the same level's ready screen.
  void ExpectHintRetry() {
    EXPECT_TRUE(session->UseHint());
    EXPECT_EQ(main().currentState(), State::InGameReady);
    EXPECT_EQ(main().currentLevel, 4);
    EXPECT_EQ(popupName(), "Ready");
    EXPECT_EQ(session->RetryCount(), 2);
    EXPECT_EQ(session->RetryAfterHintCount(), 0) << "a hint retry is not a retry after a hint";
  }
  // Loads the stored profile first and looks the entry up afterwards, so the count compared is the
  // one written to storage and not the one left in memory. A missing entry gives false.
  bool SavedHintCount(int expected) {
    PlayerData::Instance().Load();
    auto* hint = Item("Hint");
    return hint && hint->Count == expected;
  }
};

TEST_F(StateHelperTest, HintFromTheStockIsTakenAndSaved) {
  InAFailedRun();
  // The whole entry is removed, not just set to 0, so the first call meets a stock that has never
  // held a hint.
  std::erase_if(profile().inventory, [](const InventoryItem& i) { return i.Id == "Hint"; });
  EXPECT_FALSE(StateHelper::RetryUseHint()) << "no entry yet: created empty";
  ASSERT_NE(Item("Hint"), nullptr);
  EXPECT_EQ(Item("Hint")->Count, 0);
  EXPECT_EQ(main().currentState(), State::InGameResult);
  EXPECT_FALSE(session->UseHint());

  // With two in stock one is left after the retry, so the saved count of 1 shows that exactly one
  // was taken and that the entry stayed.
  Item("Hint")->Count = 2;
  EXPECT_TRUE(StateHelper::RetryUseHint());
  ExpectHintRetry();
  EXPECT_TRUE(SavedHintCount(1));
}

TEST_F(StateHelperTest, HintBoughtWithGold) {
  InAFailedRun();
  // Drops what was reported up to the failed run, so the lists compared below hold the purchases
  // alone.
  analytics->events.clear();
  std::vector<uint32_t> used, shown;
  GoldUpdater::OnGoldUse.Add([&](uint32_t g) { used.push_back(g); });
  GoldUpdater::OnGoldChange.Add([&](uint32_t g) { shown.push_back(g); });

  const uint32_t price = Price("SHOP604");
  ASSERT_GT(price, 0u);
  // One gold short is the closest refused amount; the refusal must leave gold, events and hint
  // flag as they were.
  profile().gold = price - 1;
  EXPECT_FALSE(StateHelper::RetryUseHintGold(false));
  EXPECT_TRUE(main().NotEnoughPopupHandle.IsValid()) << "the shortage overlay opens";
  EXPECT_EQ(profile().gold, price - 1);
  EXPECT_TRUE(events().empty()) << "nothing is reported";
  EXPECT_FALSE(session->UseHint());

  profile().gold = price + 10;
  // From 1, a purchase sends the one-time event and moves the field on to 2, which is why the
  // second purchase below adds only one event to the two already there.
  profile().afterFirstGold = 1;
  EXPECT_TRUE(StateHelper::RetryUseHintGold(false));
  ExpectHintRetry();
  EXPECT_EQ(profile().gold, 10u);
  EXPECT_EQ(used, std::vector<uint32_t>{price});
  EXPECT_EQ(shown, std::vector<uint32_t>{10u});
  EXPECT_EQ(events(),
            (std::vector<std::string>{"AfterFirstGold Total=SHOP604", "BuyReward Gold=SHOP604"}));
  EXPECT_EQ(profile().afterFirstGold, 2);
  EXPECT_EQ(profile().lastDailyHintSale, platform::DateTime()) << "only the sale is dated";

  // The sale price, stamped with the time of the purchase (the sale cell's hourly cooldown counts
  // from it); the one-time event is not sent again.
  const uint32_t sale = Price("SHOP603");
  // Gold equal to the price is enough: the balance ends at 0, the other side of the price - 1 case
  // above.
  profile().gold = sale;
  EXPECT_TRUE(StateHelper::RetryUseHintGold(true));
  EXPECT_EQ(profile().gold, 0u);
  EXPECT_EQ(profile().lastDailyHintSale, h.clock().Now());
  EXPECT_EQ(events().size(), 3u) << "the one-time event is not sent again";
  EXPECT_EQ(events().back(), "BuyReward Gold=SHOP603");
}

TEST_F(StateHelperTest, HintPaidByAnAdvertisementIsDatedAndChargesNothing) {
  InAFailedRun();
  profile().gold = 50;
  // The hint is expected as soon as the call returns, since no frame is run before the checks.
  StateHelper::RetryUseHintAD();
  ExpectHintRetry();
  EXPECT_EQ(profile().gold, 50u);
  EXPECT_EQ(profile().lastDailyHint, h.clock().Now());
}

TEST_F(StateHelperTest, RetriesAfterAHintAreCountedEachTime) {
  InAFailedRun();
  StateHelper helper;
  helper.Retry();
  EXPECT_EQ(session->RetryAfterHintCount(), 0);
  // The flag is set directly, without a hint retry, so neither counter moves here.
  session->SetUseHint(true);
  helper.Retry();
  StateHelper::RetryStatic();
  helper.RetryAdBonus();
  EXPECT_EQ(session->RetryAfterHintCount(), 3);
  // The count starts at 1 and four retries bring it to 5, whether called on the object or as
  // static functions. The first came before the hint flag was set, so only three count as retries
  // after a hint.
  EXPECT_EQ(session->RetryCount(), 5);
}

// Leaving a level for good clears the attempt series; retries and the ready screens keep it.
TEST_F(StateHelperTest, WhichActionsClearTheAttemptSeries) {
  struct Row {
    const char* name;
    std::function<void(StateHelper&)> action;
    bool clears;
    State state;
  };
  const std::vector<Row> rows = {
      {"Retry", [](StateHelper& s) { s.Retry(); }, false, State::InGameReady},
      {"GotoReady", [](StateHelper& s) { s.GotoReady(); }, false, State::InGameReady},
      {"GotoReadyHome", [](StateHelper& s) { s.GotoReadyHome(); }, false, State::InGameReady},
      {"NextLevel", [](StateHelper& s) { s.NextLevel(); }, true, State::InGameReady},
      {"GotoHome", [](StateHelper& s) { s.GotoHome(); }, true, State::Main},
      {"GotoGoldShop", [](StateHelper& s) { s.GotoGoldShop(); }, true, State::Shop},
  };
  InAFailedRun();
  StateHelper helper;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row goes back to the result screen with the flag set and both counters above zero, so
    // no row depends on what the one before it cleared.
    main().ChangeState(State::InGameResult);
    session->SetUseHint(true);
    session->SetRetryCount(2);
    session->SetRetryAfterHintCount(1);
    r.action(helper);
    EXPECT_EQ(main().currentState(), r.state);
    EXPECT_EQ(session->UseHint(), !r.clears);
    // Only zero or not zero is compared, because a row that keeps the series may also raise the
    // count, as Retry does.
    EXPECT_EQ(session->RetryCount() == 0, r.clears);
    EXPECT_EQ(session->RetryAfterHintCount() == 0, r.clears);
  }
}

TEST_F(StateHelperTest, ContinueStartsTheLastOpenStageNotTheLastPlayed) {
  InAFailedRun();
  // Stage 9 differs from level 4 of the failed run, so the level on the ready screen shows which
  // of the two was used.
  profile().LastOpenStage = 9;
  StateHelper helper;
  helper.GotoHome();
  helper.GotoReadyHome();
  EXPECT_EQ(main().currentLevel, 9);
  EXPECT_EQ(popupName(), "Ready");
}

TEST_F(StateHelperTest, PauseAndSpeedButtonsWorkOnlyWhileTheRunPlays) {
  SettledProfile();
  Boot();
  StateHelper helper;
  profile().SetInventoryItem("Ticket01", 1);
  profile().SetInventoryItem("Ticket02", 1);

  // No run: nothing.
  helper.OpenPause();
  // Tickets are in stock at this point, so it is the absent run that stops the buttons, and no
  // ticket may be spent.
  helper.Button_Play_15();
  helper.Button_Play_20();
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(Item("Ticket01")->Count, 1);

  main().GameStart();
  helper.Button_Play_15();
  EXPECT_EQ(character().speed, 1.5f);
  EXPECT_EQ(Item("Ticket01")->Count, 0);
  helper.Button_Play_20();
  EXPECT_EQ(character().speed, 2.0f);
  EXPECT_EQ(Item("Ticket02")->Count, 0);
  helper.SetPlaySpeed_10();
  EXPECT_EQ(character().speed, 1.0f);

  // Out of tickets: 1.5x offers the ticket shop paused; 2x does nothing.
  helper.Button_Play_20();
  // The 2x button is tried before the 1.5x one, while no popup is open, so "None" shows that it
  // offers no shop.
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(character().speed, 1.0f);
  helper.Button_Play_15();
  EXPECT_EQ(popupName(), "Shop_Play");
  EXPECT_EQ(Time::timeScale(), 0);
  helper.ClosePopup();
  EXPECT_EQ(Time::timeScale(), 1);

  helper.OpenPause();
  EXPECT_EQ(popupName(), "Pause");
  EXPECT_EQ(Time::timeScale(), 0);
  // Set by hand in place of playing the run to its end. The pause popup is closed before the
  // second attempt, so "None" afterwards means that the new request was refused.
  character().directorStopped = true;
  helper.ClosePopup();
  helper.OpenPause();
  EXPECT_EQ(popupName(), "None") << "the run's timeline has ended";
}

TEST_F(StateHelperTest, ShareSendsTheInvitationAndTheLink) {
  auto share = std::make_unique<platform::RecordingShareSheet>();
  // The raw pointer is taken before ownership moves to SetCurrent; it can be used as long as this
  // sheet stays the current one.
  auto* sheet = share.get();
  platform::ShareSheet::SetCurrent(std::move(share));
  platform::Settings::Set("share_link", "https://inkblade.example/get");
  StateHelper::ShareStatic();
  ASSERT_EQ(sheet->shared.size(), 1u);
  EXPECT_EQ(sheet->shared[0].text,
            platform::Localization::GetString("SHARE_01") + "\nhttps://inkblade.example/get");
  // The text comparison above would also hold if GetString handed back the bare key, so that case
  // is ruled out separately.
  EXPECT_NE(platform::Localization::GetString("SHARE_01"), "SHARE_01")
      << "the invitation is localised";
  EXPECT_TRUE(sheet->shared[0].file.empty());
  EXPECT_EQ(sheet->shared[0].chooserTitle, "Select App To Share With");
}

}  // namespace

}  // namespace flow_test
