/*
 * Checks what paying out a shop entry does to the profile and how the entry's rewards are put into
 * words. ItemPay looks the id up in the profile's shop list, applies each key with its value,
 * saves the profile and announces the id through OnItemPayComplete. The fixture supplies its own
 * shop list and collects the announced ids, so a test can compare inventory, gold, save file and
 * announcements after one call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/MotionSelector.h"
#include "economy/PayoutService.h"
#include "schema/ShopDataList.h"
#include "economy/ShopRewardText.h"
#include "platform/l10n/Localization.h"
#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"

using platform::Localization;

namespace {

// Amounts are passed as strings, as in "300", and belong to the key at the same index. The cost
// fields are the same for all entries, so the tests differ only in id, category and rewards.
nlohmann::json Entry(const std::string& id, const std::string& category,
                     std::vector<std::string> keys, std::vector<std::string> values) {
  return {{"Id", id},  {"Name", id},      {"Category", category}, {"CostType", "Free"},
          {"cost", 0}, {"bonusText", ""}, {"item_key", keys},     {"item_value", values}};
}

class PayoutServiceTest : public ::testing::Test {
 protected:
  PayoutServiceTest() {
    profile().Init();
    // Set after Init, so that the entries below are the ones ItemPay finds.
    profile().shopDataList = ShopDataList::FromJson(
        {{"shopDatas",
          {Entry("SHOP300", "Gold", {"Gold", "Hint"}, {"300", "2"}),
           Entry("SHOP802", "Skin", {"Skin"}, {"ninja"}),
           Entry("SHOP401", "Pack", {"Skin", "Gold", "Ticket02"}, {"SHOP802", "50", "1"}),
           Entry("SHOP101", "Pack", {}, {}),
           Entry("SHOP120", "Pack", {"Ticket01", "Gold"}, {"3", "100"})}}},
        "test.json");
    listener_ =
        PayoutService::OnItemPayComplete.Add([this](const std::string& id) { paid.push_back(id); });
  }
  // The listener captures this fixture, so it has to go before the members it writes to are
  // destroyed.
  ~PayoutServiceTest() override { PayoutService::OnItemPayComplete.Remove(listener_); }

  static PlayerData& profile() { return PlayerData::Instance(); }
  static int Count(const char* code) {
    const InventoryItem* item = profile().GetInventoryItem(code);
    // An item absent from the inventory counts as 0, the same as one held with a zero count.
    return item ? item->Count : 0;
  }
  // The profile as the save file now holds it.
  static PlayerData& Reloaded() {
    const auto bytes = platform::Storage::ReadAllBytes(PlayerData::SavePath());
    EXPECT_TRUE(bytes) << "the payout saved";
    // Initialising again replaces the values in memory with the saved ones, so a later check
    // proves what was written to the file.
    profile().Init();
    return profile();
  }

  testing_support::Harness harness;
  std::vector<std::string> paid;
  platform::ListenerId listener_ = 0;
};

TEST_F(PayoutServiceTest, AMultipliedPayoutAddsGoldAndHintsSavesAndAnnouncesOnce) {
  // Amounts are compared with the starting ones, because a new profile need not start empty. The
  // multiplier 2 turns 300 gold into 600 and 2 hints into 4.
  const uint32_t gold = profile().gold;
  const int hints = Count("Hint");
  PayoutService::ItemPay("SHOP300", 2);
  EXPECT_EQ(profile().gold, gold + 600);
  EXPECT_EQ(Count("Hint"), hints + 4);
  EXPECT_EQ(paid, std::vector<std::string>{"SHOP300"});
  EXPECT_EQ(Reloaded().gold, gold + 600) << "kept in the save file";
}

TEST_F(PayoutServiceTest, OwnershipMarkersCountOnceAndBundlesMarkTheEntryTheyName) {
  PayoutService::ItemPay("SHOP802", 2);
  PayoutService::ItemPay("SHOP802", 1);
  // Two payouts with multipliers 2 and 1 add one marker each, giving 2 and not 3.
  EXPECT_EQ(Count("SHOP802"), 2) << "the multiplier never applies to a marker";
  EXPECT_EQ(Count("ninja"), 0) << "an entry's own key marks the entry, not its value";

  // In the bundle the "Skin" value is itself an entry id, so SHOP802 gains a third marker and the
  // bundle's own id gets none.
  PayoutService::ItemPay("SHOP401", 1);
  EXPECT_EQ(Count("SHOP802"), 3) << "the bundle's value is the skin entry it grants";
  EXPECT_EQ(Count("SHOP401"), 0);
  EXPECT_EQ(Count("Ticket02"), 1);
}

TEST_F(PayoutServiceTest, MotionBundlesAndUnknownIds) {
  // Cleared first, so that only the payout can have set it. SHOP101 has no keys, which leaves its
  // id as the trigger.
  profile().hasPackageMotion = false;
  PayoutService::ItemPay("SHOP101", 1);
  EXPECT_TRUE(profile().hasPackageMotion) << "a SHOP10… entry, whatever its keys";

  const uint32_t gold = profile().gold;
  PayoutService::ItemPay("SHOP999", 1);
  EXPECT_EQ(profile().gold, gold);
  EXPECT_EQ(paid, (std::vector<std::string>{"SHOP101", "SHOP999"}))
      << "an unknown id pays nothing and is still announced";
  EXPECT_TRUE(platform::Storage::Exists(PlayerData::SavePath()));
}

TEST_F(PayoutServiceTest, ABoughtMotionJoinsItsPoolAtOnce) {
  // Needed before the payout, because the pools are not rebuilt until MotionSelector has been
  // initialised.
  MotionSelector::Init();
  const size_t before = MotionSelector::winList.size();
  profile().shopDataList = ShopDataList::FromJson(
      {{"shopDatas", {Entry("SHOP705", "Win", {"M_win"}, {"win_02"})}}}, "test.json");
  PayoutService::ItemPay("SHOP705", 1);
  // No Update call stands here: ItemPay refreshes the pools itself.
  EXPECT_EQ(MotionSelector::winList.size(), before + 1);
}

TEST_F(PayoutServiceTest, TheRewardTextHasALineForEveryKey) {
  // Fixes the language, so the last check looks for a text in a known locale.
  Localization::SetSelectedLocale("en");
  EXPECT_EQ(ShopRewardText::GetShopRewardString("SHOP120"),
            "\n" + Localization::GetString("COMMON_44", {"100"}))
      << "the ticket's line is empty but separated";
  EXPECT_EQ(ShopRewardText::GetShopRewardString("SHOP802"),
            "<color=#FF6000>" + Localization::GetString("MAIN_15") + "</color>");
  EXPECT_EQ(ShopRewardText::GetShopRewardString("SHOP300"),
            Localization::GetString("COMMON_44", {"300"}) + "\n" +
                Localization::GetString("MAIN_18", {"2"}));
  EXPECT_EQ(ShopRewardText::GetShopRewardString("SHOP101"), "");
  EXPECT_EQ(ShopRewardText::GetShopRewardString("SHOP999"), "no data");
  // A key without a text comes back as itself. The comparisons above would still pass then, as
  // both sides use GetString, so this line checks that a real text exists.
  EXPECT_NE(Localization::GetString("MAIN_15"), "MAIN_15") << "the labels have texts";
}

}  // namespace
