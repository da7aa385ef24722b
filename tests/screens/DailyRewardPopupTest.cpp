/*
 * Runs the daily reward calendar and the VIP popup against a test clock and checks what they pay
 * and when they are due. Each test sets the profile's last claim and calendar position, opens the
 * popup and claims through a button, the back key or an advertisement reward. The calendar
 * position counts claimed days from 0 to 6, so the due day is that count plus one. Amounts are
 * mostly read from the catalogue, because the prices and rewards there are content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/ParticleFly.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "schema/ShopDataList.h"
#include "screens/DailyRewardItem.h"
#include "screens/DailyRewardPopup.h"
#include "screens/ScreensFixture.h"

namespace screens_test {
namespace {

class DailyRewardPopupTest : public ScreensFixture {
 protected:
  // Opens the calendar on today's clock and lets the day cells take their first frame.
  void Open() {
    // The popup fixes its day when it opens, so the clock and the profile's claim fields have to
    // be set before this call.
    main().OpenPopup(Popup::DailyReward);
    h.RunFrame();
    ASSERT_EQ(popupName(), "DailyReward");
  }
  platform::GameObject* Find(const std::string& path) { return popupGo()->FindChild(path); }
  // Days count from 1 to 7, as in the object names.
  DailyRewardItem* Day(int n) {
    return Find("Panel/Day" + std::to_string(n))->GetComponent<DailyRewardItem>();
  }
  // The looks of days 1 to 7.
  std::vector<std::string> Looks() {
    std::vector<std::string> out;
    for (int n = 1; n <= 7; ++n) out.push_back(Day(n)->anim->GetCurrentStateName());
    return out;
  }
  bool Shown(const std::string& path) { return Find(path)->activeSelf(); }
  platform::Vector2 ClosePosition() {
    return Find("Panel/BtnClose")->GetComponent<platform::RectTransform>()->anchoredPosition;
  }
};

// The gold an entry of the shipped catalogue pays.
uint32_t GoldOf(const PlayerData& profile, const char* id) {
  const ShopData* entry = profile.shopDataList->FindShopData(id);
  // item_key and item_value run side by side, so the amount sits at the index of the "Gold" key.
  // Only the first such key counts, and an entry without one gives 0.
  for (size_t i = 0; i < entry->item_key.size(); ++i)
    if (entry->item_key[i] == "Gold")
      return static_cast<uint32_t>(std::stoul(entry->item_value[i]));
  return 0;
}

// Day 3 of the calendar made to pay `gold`, for the coin counts of a known amount.
void SetDayThreeGold(PlayerData& profile, const std::string& gold) {
  // The list is shared, so the change goes into a copy that then replaces the profile's own.
  auto list = std::make_shared<ShopDataList>(*profile.shopDataList);
  for (ShopData& d : list->shopDatas)
    if (d.Id == "SHOP003") {
      // Keys and values are replaced together to keep both lists the same length.
      d.item_key = {"Gold"};
      d.item_value = {gold};
    }
  profile.shopDataList = list;
}

TEST_F(DailyRewardPopupTest, ANewPlayerClaimsDayOneAndTheCalendarCloses) {
  // An empty date stands for never claimed, which makes the reward due at start-up.
  profile().lastDailyReward = {};
  Boot();
  h.RunFrame();
  ASSERT_EQ(popupName(), "DailyReward") << "due at start-up";
  EXPECT_TRUE(main().dailyMark->activeSelf());
  EXPECT_EQ(Looks(), (std::vector<std::string>{"today", "tomorrow", "normal", "normal", "normal",
                                               "normal", "normal"}));
  EXPECT_TRUE(Shown("Panel/BtnGet"));
  const uint32_t gold = profile().gold;

  Tap("Panel/BtnGet");
  EXPECT_EQ(profile().lastDailyRewardCount, 1);
  EXPECT_EQ(profile().lastDailyReward, h.clock().Today());
  EXPECT_EQ(profile().gold, gold + GoldOf(profile(), "SHOP001"));
  EXPECT_FALSE(Shown("Panel/BtnGet"));
  EXPECT_FALSE(Shown("Panel/BtnGetx2"));
  // With both claim buttons gone, the close button moves to this place.
  EXPECT_EQ(ClosePosition(), (platform::Vector2{0, -500}));
  EXPECT_EQ(Day(1)->anim->GetCurrentStateName(), "rewarded");
  EXPECT_FALSE(main().dailyMark->activeSelf());

  // The back key now closes the popup instead of claiming again.
  h.PressBack();
  h.RunFrame();
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(profile().lastDailyRewardCount, 1);
}

TEST_F(DailyRewardPopupTest, ReopenedTheSameDayAfterDayThreeOffersNothing) {
  Boot();
  profile().lastDailyRewardCount = 3;
  profile().lastDailyReward = h.clock().Today();
  Open();
  // Three days are claimed and the last claim is today's, so day 4 reads "tomorrow" and no day
  // reads "today".
  EXPECT_EQ(Looks(), (std::vector<std::string>{"rewarded", "rewarded", "rewarded", "tomorrow",
                                               "normal", "normal", "normal"}));
  EXPECT_FALSE(Shown("Panel/BtnGet"));
  EXPECT_FALSE(Day(4)->btnGet->IsInteractable());
}

TEST_F(DailyRewardPopupTest, DaySevenWrapsToDayOneTheNextDay) {
  Boot();
  // Six claimed days make day 7 due. Its claim brings the count to 7, which is stored as 0, so the
  // next day starts over at day 1.
  profile().lastDailyRewardCount = 6;
  profile().lastDailyReward = h.clock().Today().AddDays(-1);
  Open();
  EXPECT_EQ(Day(7)->anim->GetCurrentStateName(), "today");
  // The day's own button claims as well as the popup's.
  Tap("Panel/Day7/BtnGet");
  EXPECT_EQ(profile().lastDailyRewardCount, 0);
  EXPECT_EQ(Day(7)->anim->GetCurrentStateName(), "rewarded");
  main().ClosePopup();

  // Moved while the popup is closed, so the new opening picks up the next day.
  h.clock().Set(h.clock().Now().AddDays(1));
  Open();
  EXPECT_EQ(Looks(), (std::vector<std::string>{"today", "tomorrow", "normal", "normal", "normal",
                                               "normal", "normal"}));
}

TEST_F(DailyRewardPopupTest, AClaimAfterMidnightCountsForTheDayThePopupOpened) {
  Boot();
  profile().lastDailyReward = h.clock().Today().AddDays(-1);
  h.clock().Set(platform::DateTime::FromCivil(2026, 12, 23, 23, 59));
  Open();
  h.clock().Set(platform::DateTime::FromCivil(2026, 12, 24, 0, 1));
  Tap("Panel/BtnGet");
  // The claim is dated the 23rd, the day of opening, although the clock already says the 24th.
  // Dated the 24th, it would cost the player that day's reward.
  EXPECT_EQ(profile().lastDailyReward, platform::DateTime::FromCivil(2026, 12, 23));
  main().ClosePopup();

  // Reopened on the new day, the next cell is due.
  Open();
  EXPECT_TRUE(Shown("Panel/BtnGet"));
  EXPECT_EQ(Day(2)->anim->GetCurrentStateName(), "today");
}

TEST_F(DailyRewardPopupTest, AWatchedAdvertisementDoublesTheClaimAndItsCoins) {
  // Changed before Boot so that the popup pays a known amount: 200, doubled to 400.
  SetDayThreeGold(profile(), "200");
  Boot();
  profile().lastDailyRewardCount = 2;  // day 3
  profile().lastDailyReward = h.clock().Today().AddDays(-1);
  Open();
  const uint32_t gold = profile().gold;
  auto* coins = ParticleFly::instance[0]->gameObject().GetComponent<platform::ParticleSystem>();

  // The reward carries the id of the entry it was asked for, and a cell answers only to its own.
  Day(3)->OnADReward("SHOP002");  // another day's entry: nothing
  EXPECT_EQ(profile().gold, gold);
  Day(3)->OnADReward("SHOP003");
  EXPECT_EQ(profile().gold, gold + 400);
  EXPECT_EQ(profile().lastDailyRewardCount, 3);
  // Date() drops the time of day, as this field keeps the moment of the doubled claim and not just
  // its day.
  EXPECT_EQ(profile().lastDailyRewardx2.Date(), h.clock().Today());
  h.RunSeconds(0.2);
  // Whole-number division: 400 / 30 gives 13 and the rest is dropped.
  EXPECT_EQ(coins->particleCount(), 13) << "400 / 30 coins";
  EXPECT_FALSE(Shown("Panel/BtnGetx2"));

  // A second reward the same day (a late answer) pays once more and leaves the calendar alone.
  Day(3)->OnADReward("SHOP003");
  // The late reward adds the single 200, not the doubled 400: 400 + 200 makes 600 in all.
  EXPECT_EQ(profile().gold, gold + 600);
  EXPECT_EQ(profile().lastDailyRewardCount, 3);
}

TEST_F(DailyRewardPopupTest, TheDoubledClaimButtonShowsTheHouseAdvertisementAndPaysAtItsEnd) {
  Boot();
  profile().lastDailyRewardCount = 2;  // day 3
  profile().lastDailyReward = h.clock().Today().AddDays(-1);
  Open();
  auto* x2 = Find("Panel/BtnGetx2")->GetComponent<platform::Button>();
  // Time for an advertisement to become ready; until then the button cannot be tapped.
  h.RunSeconds(1);
  ASSERT_TRUE(x2->IsInteractable()) << "an advertisement is ready";
  const uint32_t gold = profile().gold;
  Tap(&x2->gameObject());
  auto* ad = platform::GameObject::Find("HouseAd");
  ASSERT_NE(ad, nullptr);
  // Lets the advertisement run before its close button is tapped; the two frames after the tap let
  // the reward reach the popup.
  h.RunSeconds(6);
  Tap(ad->FindChild("BtnClose"));
  h.RunFrames(2);
  EXPECT_EQ(profile().gold, gold + 2 * GoldOf(profile(), "SHOP003"));
  EXPECT_EQ(profile().lastDailyRewardCount, 3);
}

TEST_F(DailyRewardPopupTest, ADamagedCalendarPositionStartsAgainAtDayOne) {
  Boot();
  // Outside the valid 0 to 6. It is treated as 0, so day 1 is due and the claim stores 1, not 201.
  profile().lastDailyRewardCount = 200;
  profile().lastDailyReward = h.clock().Today().AddDays(-1);
  Open();
  EXPECT_EQ(Day(1)->anim->GetCurrentStateName(), "today");
  Tap("Panel/BtnGet");
  EXPECT_EQ(profile().lastDailyRewardCount, 1);
}

class VIPPopupTest : public ScreensFixture {
 protected:
  // The field is cleared before Boot because start-up decides whether to open the popup. Every
  // test here therefore begins with it on screen.
  void SetUp() override {
    profile().lastVipShow = {};  // due; the daily reward is not
    Boot();
    h.RunFrame();
  }
  platform::GameObject* Find(const std::string& path) { return popupGo()->FindChild(path); }
};

TEST_F(VIPPopupTest, ClosingTakesTodaysRewardFirstAndClosesTheSecondTime) {
  ASSERT_EQ(popupName(), "Vip");
  EXPECT_EQ(profile().lastVipShow, h.clock().Now()) << "noted at start-up";
  EXPECT_TRUE(Find("Panel/BtnGet")->activeSelf());
  EXPECT_FALSE(Find("Panel/Received")->activeSelf());
  const uint32_t gold = profile().gold;

  Tap("Panel/BtnClose");
  ASSERT_EQ(popupName(), "Vip") << "the first close takes the reward";
  EXPECT_EQ(profile().gold, gold + GoldOf(profile(), "SHOP510"));
  // The VIP entry pays gold and one of each ticket in the same claim.
  EXPECT_EQ(profile().GetInventoryItem("Ticket01")->Count, 1);
  EXPECT_EQ(profile().GetInventoryItem("Ticket02")->Count, 1);
  // Stores the day only, while lastVipShow keeps the full time of showing.
  EXPECT_EQ(profile().lastVipReward, h.clock().Today());
  EXPECT_TRUE(Find("Panel/Received")->activeSelf());
  EXPECT_FALSE(Find("Panel/BtnGet")->activeSelf());

  Tap("Panel/BtnClose");
  EXPECT_EQ(popupName(), "None");
  // The second close must pay nothing, so the gold still shows a single reward.
  EXPECT_EQ(profile().gold, gold + GoldOf(profile(), "SHOP510"));

  // Opened again the same day it shows the badge, and the back key only closes it.
  main().OpenPopup(Popup::Vip);
  h.RunFrame();
  EXPECT_TRUE(Find("Panel/Received")->activeSelf());
  h.PressBack();
  h.RunFrame();
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(profile().gold, gold + GoldOf(profile(), "SHOP510"));
}

// Back does the same as the close button: the first press pays and leaves the popup open.
TEST_F(VIPPopupTest, TheBackKeyTakesTheRewardWhileItIsAvailable) {
  const uint32_t gold = profile().gold;
  h.PressBack();
  h.RunFrame();
  EXPECT_EQ(popupName(), "Vip");
  EXPECT_EQ(profile().gold, gold + GoldOf(profile(), "SHOP510"));
}

}  // namespace
}  // namespace screens_test
