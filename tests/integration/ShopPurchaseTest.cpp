// A purchase through the shipped executable's real screens: the shop tab, the gold tab, a hint
// pack bought for gold; what was bought and paid is still there after a restart.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

// Two scripts run one after the other on the same data directory, each in its own process, so
// whatever the second one reports must have been stored by the first. RunScript sorts the printed
// lines into a Seen: state lines in order, and the entries of two shop cells. The expected gold is
// worked out from the price the shop itself shows and from the shop data, so a change of either
// amount in the content does not break the test.
struct Seen {
  std::vector<nlohmann::json> states;  // the state lines, in order
  nlohmann::json cell;                 // the tree line of the SHOP604 cell's "shop" entry
  // The same entry for the SHOP200 cell; it stays null when no tree line has that path.
  nlohmann::json freeGold;
};

Seen RunScript(const testing_support::Harness& h, const std::string& name,
               const std::string& steps) {
  const auto script = (h.dataDir() / (name + ".json")).string();
  std::ofstream(script) << steps;
  const auto r = testing_support::RunBinary("--headless --data-dir " + h.dataDir().string() +
                                            " --script " + script);
  EXPECT_EQ(r.status, 0) << (r.lines.empty() ? "" : r.lines.back().dump());
  Seen seen;
  for (const auto& line : r.lines) {
    // A state line is known by having both keys; tree lines are told apart by their path.
    if (line.contains("state") && line.contains("gold")) seen.states.push_back(line);
    const std::string path = line.value("path", "");
    // A later tree overwrites an earlier one, so after the first script both entries show the shop
    // as it was after the two purchases.
    if (path == "Canvas/Canvas_Shop/Content_Gold/SHOP604") seen.cell = line["shop"];
    if (path == "Canvas/Canvas_Shop/Content_Gold/SHOP200")
      seen.freeGold = line["shop"];
  }
  return seen;
}

TEST(ShopPurchaseTest, AHintBoughtInTheShopIsKeptWithTheGoldPaidAfterARestart) {
  testing_support::Harness h;
  testing_support::SaveSettledProfile();
  auto& profile = PlayerData::Instance();
  profile.gold = 500;
  profile.Save();
  // A null result means that the profile holds no hints, which counts as 0. The number is taken
  // before the program runs, as the base for the checks below.
  const InventoryItem* stock = profile.GetInventoryItem("Hint");
  const int hints = stock ? stock->Count : 0;

  // The first dump comes after the hint and before the free gold, so each purchase can be checked
  // by itself.
  const Seen bought = RunScript(h, "buy", R"([
    {"until": {"state": "Main"}, "max": 600},
    {"wait": 5},
    {"tap": "Canvas/Canvas_Tab/BtnShop"},
    {"until": {"state": "Shop", "shopTab": 0}, "max": 60},
    {"tap": "Canvas/Canvas_Shop/Tabs/BtnGold"},
    {"until": {"shopTab": 1}, "max": 10},
    {"wait": 5},
    {"tree": true},
    {"tap": "Canvas/Canvas_Shop/Content_Gold/SHOP604/Btn"},
    {"wait": 60},
    {"dump": true},
    {"tap": "Canvas/Canvas_Shop/Content_Gold/SHOP200/Btn"},
    {"wait": 60},
    {"tree": true},
    {"dump": true}
  ])");
  ASSERT_EQ(bought.states.size(), 2u);
  // An entry without a price gives -1, which fails the check below and is not mistaken for a free
  // item.
  const int price = bought.cell.value("price", -1);
  const int free = std::stoi(profile.shopDataList->FindShopData("SHOP200")->item_value[0]);
  EXPECT_GT(price, 0);
  EXPECT_EQ(bought.cell.value("state", ""), "available");
  EXPECT_EQ(bought.states[0]["gold"], 500 - price) << "the hint's price paid";
  EXPECT_EQ(bought.states[0]["hints"], hints + 1);
  EXPECT_EQ(bought.states[1]["gold"], 500 - price + free) << "the daily free gold taken";
  EXPECT_EQ(bought.freeGold.value("state", ""), "waiting");

  // Nothing is bought this time: the script only opens the gold tab and prints the tree and the
  // state.
  const Seen again = RunScript(h, "again", R"([
    {"until": {"state": "Main"}, "max": 600},
    {"tap": "Canvas/Canvas_Tab/BtnShop"},
    {"tap": "Canvas/Canvas_Shop/Tabs/BtnGold"},
    {"wait": 5},
    {"tree": true},
    {"dump": true}
  ])");
  ASSERT_EQ(again.states.size(), 1u);
  // With a price of 100 and 20 free gold, for example, both runs would end at 420.
  EXPECT_EQ(again.states[0]["gold"], 500 - price + free);
  EXPECT_EQ(again.states[0]["hints"], hints + 1);
  EXPECT_EQ(again.freeGold.value("state", ""), "waiting") << "the daily gold still counts down";
  EXPECT_FALSE(again.freeGold.value("countdown", "").empty());
}

}  // namespace
