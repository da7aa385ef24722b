// The start-up reward popups across restarts, through the executable and its game clock: the
// daily calendar until it is claimed, the VIP reward once per calendar day, the next calendar
// day on the next date.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

class StartupRewardsTest : public ::testing::Test {
 protected:
  StartupRewardsTest() {
    // A player past the prologue who never claimed anything.
    auto& profile = PlayerData::Instance();
    profile.Init();
    profile.SetInventoryItem("prologue", 1);
    profile.Save();
  }

  // Starts the game at `now` on the test's data folder and runs `steps` after the menu is up;
  // returns the state lines printed by "dump" steps.
  std::vector<nlohmann::json> Start(const std::string& now, const std::string& steps) {
    const auto script = (h.dataDir() / "steps.json").string();
    std::ofstream(script) << R"([{"until": {"state": "Main"}, "max": 1200}, {"wait": 10})" << steps
                          << "]";
    const auto r = testing_support::RunBinary("--headless --data-dir " + h.dataDir().string() +
                                              " --now " + now + " --script " + script);
    EXPECT_EQ(r.status, 0) << (r.lines.empty() ? "" : r.lines.back().dump());
    std::vector<nlohmann::json> dumps;
    for (const auto& line : r.lines)
      if (line.contains("popup")) dumps.push_back(line);
    return dumps;
  }

  // The gold an entry of the shipped catalogue pays.
  static int GoldOf(const char* id) {
    const ShopData* entry = PlayerData::Instance().shopDataList->FindShopData(id);
    for (size_t i = 0; i < entry->item_key.size(); ++i)
      if (entry->item_key[i] == "Gold") return std::stoi(entry->item_value[i]);
    return 0;
  }

  testing_support::Harness h;
};

constexpr const char* kDaily = "Canvas/PopupCanvas/Popup_DailyReward/Panel/";
constexpr const char* kVip = "Canvas/PopupCanvas/Popup_Vip/Panel/";

std::string Tap(const std::string& path) { return R"(, {"tap": ")" + path + R"("}, {"wait": 5})"; }
const std::string kDump = R"(, {"dump": true})";

TEST_F(StartupRewardsTest, DayOneClaimedThenVipOnceThatDayThenDayTwoTheNextDay) {
  // First start: the calendar (no VIP popup that start); claim day 1 (gold) and close.
  auto d = Start("2026-12-24T10:00", kDump + Tap(std::string(kDaily) + "BtnGet") + kDump +
                                         Tap(std::string(kDaily) + "BtnClose") + kDump);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["popup"], "DailyReward");
  const int gold = d[0]["gold"].get<int>();
  const int day1 = GoldOf("SHOP001");
  EXPECT_EQ(d[1]["gold"].get<int>(), gold + day1);
  EXPECT_EQ(d[2]["popup"], "None");

  // Same day: no calendar; the VIP popup, whose close button first takes the reward.
  d = Start("2026-12-24T15:30", kDump + Tap(std::string(kVip) + "BtnClose") + kDump +
                                    Tap(std::string(kVip) + "BtnClose") + kDump);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["popup"], "Vip");
  EXPECT_EQ(d[1]["popup"], "Vip");
  EXPECT_EQ(d[1]["gold"].get<int>(), gold + day1 + GoldOf("SHOP510"));
  EXPECT_EQ(d[1]["tickets"]["Ticket01"], 1);
  EXPECT_EQ(d[2]["popup"], "None");

  // Same day once more: nothing opens.
  d = Start("2026-12-24T23:00", kDump);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["popup"], "None");

  // The next day: the calendar offers day 2 (a hint).
  d = Start("2026-12-25T08:00", kDump + Tap(std::string(kDaily) + "Day2/BtnGet") + kDump);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["popup"], "DailyReward");
  EXPECT_EQ(d[1]["hints"].get<int>(), d[0]["hints"].get<int>() + 1);
}

TEST_F(StartupRewardsTest, ABadGameClockIsRefused) {
  const auto r = testing_support::RunBinary("--headless --now 2026-02-30T10:00 --frames 1");
  EXPECT_EQ(r.status, 2);
}

}  // namespace
