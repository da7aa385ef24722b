/*
 * Checks how the shop entries a player owns become weighted pools of win and idle motions. The
 * fixture puts a small catalogue into the profile, a test marks ids as owned, and MotionSelector
 * rebuilds its lists from the inventory when Update runs. Init has to come first, because it loads
 * the idle references that the motion names are resolved against. Profile and pools are reached
 * through a singleton and static members, so the fixture resets the inventory before each test
 * body.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/MotionSelector.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "support/Harness.h"

namespace {

// Keys and values pair up by index: SHOP720 gives "win_03" for "M_win" and "idle_event_12" for
// "M_idle", so one entry can feed both pools.
ShopData Entry(std::string id, ShopCategory category, std::vector<std::string> keys,
               std::vector<std::string> values) {
  ShopData d;
  d.Id = std::move(id);
  d.Category = category;
  d.item_key = std::move(keys);
  d.item_value = std::move(values);
  return d;
}

// A fresh profile with a small catalogue of motion entries; nothing owned.
class MotionSelectorTest : public ::testing::Test {
 protected:
  MotionSelectorTest() {
    auto& p = PlayerData::Instance();
    p.Init();
    // Emptied after Init, since an item left there by Init could add motions or shift the pool
    // order.
    p.inventory.clear();
    auto list = std::make_shared<ShopDataList>();
    list->shopDatas = {
        Entry("SHOP701", ShopCategory::Win, {"M_win"}, {"win_02"}),
        Entry("SHOP711", ShopCategory::Ready, {"M_idle"}, {"idle_event_11"}),
        Entry("SHOP720", ShopCategory::Ready, {"M_win", "M_idle"}, {"win_03", "idle_event_12"}),
        Entry("SHOP730", ShopCategory::Ready, {"M_idle"}, {"no_such_motion"}),
        // Motion keys outside the two motion categories give nothing.
        Entry("SHOP901", ShopCategory::Pack, {"M_win", "M_idle"}, {"win_04", "idle_event_13"}),
        // Only ids starting with "SHOP" are looked up.
        Entry("AD_SHOP701", ShopCategory::Win, {"M_win"}, {"win_04"}),
    };
    p.shopDataList = list;
  }
  // Changes the inventory only; the pools keep their old content until the next Update.
  void Own(const std::string& id) { PlayerData::Instance().SetInventoryItem(id, 1); }
  static std::vector<std::string> IdleNames() {
    std::vector<std::string> out;
    for (auto& r : MotionSelector::idleList) out.push_back(r ? r->animationName : "<none>");
    return out;
  }

  testing_support::Harness h;
};

TEST_F(MotionSelectorTest, InitLoadsTheTenIdleReferencesInKeyOrder) {
  MotionSelector::Init();
  for (size_t i = 0; i < 10; ++i) {
    ASSERT_NE(MotionSelector::animRefs[i], nullptr) << i;
    EXPECT_EQ(MotionSelector::animRefs[i]->name, MotionSelector::AnimRefKeys()[i]);
  }
  // The keys run 01 to 05 and then 11 to 15, so event 13 is the eighth reference, index 7.
  EXPECT_EQ(MotionSelector::FindAnim("basic/idle_event_13"), MotionSelector::animRefs[7]);
  EXPECT_EQ(MotionSelector::FindAnim("basic/idle_event_99"), nullptr);
}

TEST_F(MotionSelectorTest, BuiltInPoolsWithNothingBought) {
  MotionSelector::Init();
  EXPECT_EQ(IdleNames(), (std::vector<std::string>{"basic/idle_event_01", "basic/idle_event_02",
                                                   "basic/idle_event_03", "basic/idle_event_04",
                                                   "basic/idle_event_05"}));
  EXPECT_EQ(MotionSelector::winList, std::vector<std::string>{"basic/win_01"});
  // Five built-in idle motions at weight 10 each.
  EXPECT_DOUBLE_EQ(MotionSelector::idle_selector->totalWeight(), 50);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(MotionSelector::SelectMotionWin(), "basic/win_01");
}

TEST_F(MotionSelectorTest, UpdateDoesNothingBeforeInit) {
  Own("SHOP701");
  MotionSelector::Update();
  EXPECT_TRUE(MotionSelector::winList.empty());
  // Without pools the idle draw gives null, while the win draw falls back to the built-in name.
  EXPECT_EQ(MotionSelector::SelectMotionIdle(), nullptr);
  EXPECT_EQ(MotionSelector::SelectMotionWin(), "basic/win_01");
}

// Bought motions join in inventory order; entries of other categories, ids not starting with
// "SHOP" and unknown idle names are handled as the catalogue rules say.
TEST_F(MotionSelectorTest, PoolsFollowTheInventory) {
  MotionSelector::Init();
  // The order of ownership sets the pool order. SHOP720 adds win_03 and idle 12, SHOP730 an empty
  // idle entry, SHOP711 idle 11; the first three ids add nothing.
  for (const char* id : {"Hint", "AD_SHOP701", "SHOP901", "SHOP720", "SHOP730", "SHOP711"}) Own(id);
  MotionSelector::Update();
  EXPECT_EQ(MotionSelector::winList, (std::vector<std::string>{"basic/win_01", "basic/win_03"}));
  const auto idle = IdleNames();
  // Stops the test here if the list is shorter, because the lines below index up to 7.
  ASSERT_EQ(idle.size(), 8u);
  EXPECT_EQ(idle[5], "basic/idle_event_12");
  EXPECT_EQ(idle[6], "<none>");
  EXPECT_EQ(idle[7], "basic/idle_event_11");
  // 5 × 10 built in, 3 × 30 bought (the empty entry keeps its weight).
  EXPECT_DOUBLE_EQ(MotionSelector::idle_selector->totalWeight(), 140);
  // The built-in win motion weighs 10 and win_03 weighs 30.
  EXPECT_DOUBLE_EQ(MotionSelector::win_selector->totalWeight(), 40);
}

TEST_F(MotionSelectorTest, BuyingAMotionMakesItDrawableAtTheNextUpdate) {
  MotionSelector::Init();
  Own("SHOP701");
  EXPECT_EQ(MotionSelector::winList.size(), 1u);
  MotionSelector::Update();
  std::map<std::string, int> seen;
  // With 4000 draws the standard deviation of a 0.25 share is about 0.007, so the 0.03 tolerance
  // leaves more than four deviations.
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) ++seen[MotionSelector::SelectMotionWin()];
  // Checked before indexing, since the map's operator[] would add a missing name with count 0.
  ASSERT_EQ(seen.size(), 2u);
  // 10 : 30 — a quarter built in, three quarters bought.
  EXPECT_NEAR(seen["basic/win_01"] / double(kDraws), 0.25, 0.03);
  EXPECT_NEAR(seen["basic/win_02"] / double(kDraws), 0.75, 0.03);
}

TEST_F(MotionSelectorTest, IdleDrawsFollowTheWeights) {
  MotionSelector::Init();
  Own("SHOP711");
  MotionSelector::Update();
  std::map<std::string, int> seen;
  constexpr int kDraws = 8000;
  // The result can be dereferenced because SHOP711 names a known motion, so this pool holds no
  // empty entry.
  for (int i = 0; i < kDraws; ++i) ++seen[MotionSelector::SelectMotionIdle()->animationName];
  ASSERT_EQ(seen.size(), 6u);
  // Each built-in motion 10/80, the bought one 30/80.
  EXPECT_NEAR(seen["basic/idle_event_03"] / double(kDraws), 0.125, 0.02);
  EXPECT_NEAR(seen["basic/idle_event_11"] / double(kDraws), 0.375, 0.03);
}

TEST_F(MotionSelectorTest, AnUnknownBoughtIdleDrawsNone) {
  MotionSelector::Init();
  Own("SHOP730");
  MotionSelector::Update();
  int none = 0;
  // Null is a regular outcome here: the empty entry holds 30 of 80, so about 750 of the 2000
  // draws.
  for (int i = 0; i < 2000; ++i) none += MotionSelector::SelectMotionIdle() == nullptr;
  EXPECT_NEAR(none / 2000.0, 30.0 / 80.0, 0.04);
}

}  // namespace
