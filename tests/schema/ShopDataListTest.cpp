/*
 * Builds small JSON catalogues in memory and passes them to ShopDataList::FromJson. A good one
 * must give entries in file order that FindShopData can look up by id; a bad one must throw
 * platform::LoadError with a message that locates the fault. The bad entries start from the valid
 * one that Entry makes and differ in one respect, so the refusal can be traced to that change.
 */
#include <gtest/gtest.h>

#include "schema/ShopDataList.h"
#include "platform/assets/LoadError.h"

namespace {

// item_key and item_value hold one element each; the length mismatch case below depends on that.
nlohmann::json Entry(const std::string& id, const std::string& category = "Skin") {
  return {{"Id", id},      {"Name", "n"},        {"Category", category}, {"CostType", "Gold"},
          {"cost", 150.5}, {"bonusText", "10%"}, {"item_key", {"Skin"}}, {"item_value", {"ninja"}}};
}

TEST(ShopDataListTest, ReadsEntriesInOrderWithNamedEnums) {
  const auto list = ShopDataList::FromJson(
      {{"shopDatas", {Entry("SHOP802"), Entry("SHOP701", "Win"), Entry("SHOP802", "Ready")}}},
      "shoplist.json");
  ASSERT_EQ(list->shopDatas.size(), 3u);
  const ShopData& skin = list->shopDatas[0];
  EXPECT_EQ(skin.Category, ShopCategory::Skin);
  EXPECT_EQ(skin.CostType, ShopCostType::Gold);
  // Pins the enumerator's number as well as its name, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(skin.CostType), 4);
  EXPECT_EQ(skin.cost, 150.5f);
  EXPECT_EQ(skin.bonusText, "10%");
  EXPECT_EQ(skin.item_value, std::vector<std::string>{"ninja"});
  EXPECT_EQ(static_cast<int>(list->shopDatas[1].Category), 7);

  // SHOP802 appears at index 0 and 2. Comparing addresses proves which duplicate was found, and
  // that the result points into the list rather than at a copy.
  EXPECT_EQ(list->FindShopData("SHOP802"), &list->shopDatas[0]) << "the first match wins";
  EXPECT_EQ(list->FindShopData("SHOP701"), &list->shopDatas[1]);
  EXPECT_EQ(list->FindShopData("shop701"), nullptr) << "ids compare exactly";
  // A prefix of SHOP701 is not a match.
  EXPECT_EQ(list->FindShopData("SHOP70"), nullptr);
  EXPECT_EQ(list->FindShopData(""), nullptr);
}

// Bad catalogue data is refused with the file and the place of the fault.
TEST(ShopDataListTest, BadDataNamesTheFileAndPlace) {
  auto shortValues = Entry("SHOP1");
  // Two keys now face the single value "ninja". The entry sits second in its list, so the expected
  // path ends in the zero-based index 1.
  shortValues["item_key"] = {"Gold", "Hint"};
  auto unknownField = Entry("SHOP2");
  unknownField["price"] = 3;
  auto badCategory = Entry("SHOP3", "Hats");
  auto badType = Entry("SHOP4");
  badType["cost"] = "cheap";
  struct Case {
    nlohmann::json json;
    std::string expected;
  } cases[] = {
      {{{"shopDatas", {Entry("SHOP0"), shortValues}}}, "/shopDatas/1"},
      {{{"shopDatas", {unknownField}}}, "unknown field 'price'"},
      {{{"shopDatas", {badCategory}}}, "unknown value 'Hats'"},
      {{{"shopDatas", {badType}}}, "/shopDatas/0/cost"},
      {{{"shopDatas", "none"}}, "expected an array"},
  };
  for (const auto& c : cases) {
    try {
      ShopDataList::FromJson(c.json, "shop.json");
      // Reached only if nothing was thrown; without it, accepted bad data would pass unnoticed,
      // since the other checks are in the catch block.
      ADD_FAILURE() << "accepted " << c.json.dump();
    } catch (const platform::LoadError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("shop.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

}  // namespace
