/*
 * Loads the shop catalogue through the asset store and checks it in two passes. A loop over the
 * entries checks ids, cost types and granted items while it tallies categories, bundles and
 * tickets. The tallies are then held against minimum counts, and a few fixed ids against the cost
 * type, price order or category expected of them.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <set>
#include <string>

#include "schema/ShopDataList.h"
#include "platform/assets/AssetStore.h"
#include "support/Harness.h"

namespace {

// True only when the whole text is one number that fits an int: "12" and "-5" pass, "12x" stops
// early at the x, and empty or overflowing text sets an error code.
bool IsInteger(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The shipped catalogue loads and holds what the game's flows look up.
TEST(ShopListContentTest, CatalogueHoldsTheEntriesTheGameNames) {
  testing_support::Harness harness;
  const auto list = platform::AssetStore::Instance().Load<ShopDataList>("shoplist");
  // Fatal, because the loop below dereferences the list.
  ASSERT_TRUE(list);

  std::set<std::string> ids;
  int days = 0, skins = 0, wins = 0, idles = 0, bundles = 0, tickets = 0, gold = 0;
  for (const auto& data : list->shopDatas) {
    SCOPED_TRACE(data.Id);
    EXPECT_TRUE(std::regex_match(data.Id, std::regex("SHOP[0-9]+")));
    EXPECT_TRUE(ids.insert(data.Id).second) << "duplicate id";
    EXPECT_NE(static_cast<int>(data.CostType), 2) << "reserved cost type";
    EXPECT_FALSE(data.item_key.empty());
    for (size_t i = 0; i < data.item_key.size(); ++i) {
      const auto& key = data.item_key[i];
      // Keys and values pair up by index, so both lists need the same length.
      const auto& value = data.item_value[i];
      if (key == "Gold" || key == "Hint" || key == "Ticket01" || key == "Ticket02") {
        EXPECT_TRUE(IsInteger(value)) << key << " " << value;
      }
      // A bundle names the entry it grants; that entry must exist with the key's category.
      const bool own = (key == "Skin" && data.Category == ShopCategory::Skin) ||
                       (key == "M_win" && data.Category == ShopCategory::Win) ||
                       (key == "M_idle" && data.Category == ShopCategory::Ready);
      // An entry of the key's own category skips the lookup; a Skin key inside a Win entry is
      // still looked up.
      if ((key == "Skin" || key == "M_win" || key == "M_idle") && !own) {
        const ShopData* granted = list->FindShopData(value);
        // Fatal, so a missing entry ends the test before its category is read.
        ASSERT_NE(granted, nullptr) << key << " " << value;
        const auto wanted = key == "Skin"    ? ShopCategory::Skin
                            : key == "M_win" ? ShopCategory::Win
                                             : ShopCategory::Ready;
        EXPECT_EQ(granted->Category, wanted) << value;
      }
      // Counts item keys, not entries: one entry with Ticket01 and Ticket02 adds two.
      tickets += key.rfind("Ticket", 0) == 0;
    }
    days += data.Category == ShopCategory::Day;
    skins += data.Category == ShopCategory::Skin;
    wins += data.Category == ShopCategory::Win;
    idles += data.Category == ShopCategory::Ready;
    // Bundles are told by id prefix, not category: SHOP101 counts, SHOP110 does not.
    bundles += data.Id.rfind("SHOP10", 0) == 0;
    gold += data.Category == ShopCategory::Gold;
  }
  for (const char* id : {"SHOP200", "SHOP510", "SHOP602", "SHOP603", "SHOP604", "SHOP801"})
    EXPECT_EQ(ids.count(id), 1u) << id;
  EXPECT_GE(days, 8) << "seven calendar days and the VIP reward";
  EXPECT_GE(skins, 3);
  EXPECT_GE(wins, 1);
  EXPECT_GE(idles, 1);
  EXPECT_GE(bundles, 1);
  EXPECT_GE(tickets, 2);
  EXPECT_GE(gold, 2);

  // The flows that look entries up by id expect these shapes.
  EXPECT_EQ(list->FindShopData("SHOP200")->CostType, ShopCostType::FreeDay);
  EXPECT_EQ(list->FindShopData("SHOP602")->CostType, ShopCostType::ADDay);
  EXPECT_EQ(list->FindShopData("SHOP603")->CostType, ShopCostType::GoldDay);
  EXPECT_EQ(list->FindShopData("SHOP604")->CostType, ShopCostType::Gold);
  // Strictly cheaper; equal prices fail.
  EXPECT_LT(list->FindShopData("SHOP603")->cost, list->FindShopData("SHOP604")->cost);
  EXPECT_EQ(list->FindShopData("SHOP801")->Category, ShopCategory::Skin);
}

}  // namespace
