/*
 * Exercises the player profile from first start to reload, along with its inventory, stars, level
 * records, strokes, catalogue and gold announcements. The fixture gives each test a Harness whose
 * data folder holds the save file. ResetForTest followed by Instance plays the part of a restart,
 * so values seen after it must have been written to disk. Init loads or creates the profile and
 * announces its gold through GoldUpdater, which keeps the last amount in static state; the star
 * and stroke tests work on an instance without Init.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/storage/Storage.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"
#include "support/ScopedEnv.h"

namespace {

using platform::Storage;

// profile() asks for the instance on every call, so after ResetForTest it gives the new one.
// savePath() spells out the file name instead of asking PlayerData, so a changed name fails the
// tests that look for the file.
class PlayerDataTest : public ::testing::Test {
 protected:
  PlayerData& profile() { return PlayerData::Instance(); }
  std::string savePath() const { return (harness.dataDir() / "udde").string(); }

  testing_support::Harness harness;
};

// A first start makes the default profile, announces its gold, raises onInit once and writes
// the save file; a second Init changes nothing and raises nothing.
TEST_F(PlayerDataTest, FirstInitMakesAndSavesTheDefaultProfile) {
  // Must be in place before Init, because a new profile takes the device language; without it the
  // Korean expected below would depend on the machine.
  testing_support::ScopedEnv locale("LC_ALL", "ko_KR.UTF-8");
  // Has to come before the first profile() call, which creates the instance.
  EXPECT_FALSE(PlayerData::CheckInstance());
  int inits = 0;
  PlayerData::onInit.Add([&] { ++inits; });
  std::vector<uint32_t> announced;
  GoldUpdater::OnGoldChange.Add([&](uint32_t g) { announced.push_back(g); });

  auto& p = profile();
  EXPECT_TRUE(PlayerData::CheckInstance());
  EXPECT_TRUE(p.IsPush && p.IsBgm && p.IsSfx);
  EXPECT_FALSE(p.initComplete);
  p.Init();

  EXPECT_TRUE(p.initComplete);
  EXPECT_EQ(p.gold, 30u);
  EXPECT_EQ(p.Gold(), 30u);
  EXPECT_EQ(p.InkSize, 50);
  EXPECT_EQ(p.DailyBonusTime, -1);
  EXPECT_EQ(p.SelectedSkin, 0);
  EXPECT_EQ(p.LastOpenStage, 0);
  EXPECT_EQ(p.Language, SystemLanguage::Korean);
  // regex_match must match the whole string, so an id of 20 or 22 characters fails as well.
  EXPECT_TRUE(std::regex_match(p.Muid, std::regex("[0-9A-Z]{21}"))) << p.Muid;
  EXPECT_EQ(p.inventory, (std::deque<InventoryItem>{{"SHOP801", 1}, {"Hint", 3}}));
  EXPECT_TRUE(p.levelStarDataList.empty());
  EXPECT_TRUE(p.weaponList.empty());
  ASSERT_TRUE(p.shopDataList);
  EXPECT_NE(p.shopDataList->FindShopData("SHOP801"), nullptr);
  EXPECT_TRUE(Storage::Exists(savePath()));
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(announced, std::vector<uint32_t>{30});
  EXPECT_EQ(GoldUpdater::lastGold, 30u);

  const auto bytes = Storage::ReadAllBytes(savePath());
  // Changed in memory only. A second Init that reloaded would bring back 30, and one that saved
  // would alter the file's bytes.
  p.gold = 99;
  p.Init();
  EXPECT_EQ(p.gold, 99u);
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(Storage::ReadAllBytes(savePath()), bytes);
}

// A later start loads the saved profile instead of making a new one.
TEST_F(PlayerDataTest, InitLoadsAnExistingProfile) {
  profile().Init();
  const std::string muid = profile().Muid;
  profile().gold = 4321;
  profile().SetInventoryItem("Ticket01", 2);
  profile().Save();
  PlayerData::ResetForTest();
  PlayerData::Instance().Init();
  EXPECT_EQ(PlayerData::Instance().Muid, muid);
  EXPECT_EQ(PlayerData::Instance().gold, 4321u);
  // Assigning gold announces nothing, so this value comes from the second Init announcing the
  // loaded amount.
  EXPECT_EQ(GoldUpdater::lastGold, 4321u);
  EXPECT_EQ(PlayerData::Instance().GetInventoryItem("Ticket01")->Count, 2);
}

// Entries are only appended: earlier positions (and so SelectedSkin) never move, lookups are
// exact, and references to entries survive later appends.
TEST_F(PlayerDataTest, InventoryOnlyGrowsAtTheEnd) {
  auto& p = profile();
  p.Init();
  p.SelectedSkin = 0;
  // Both references are taken before a hundred appends. The inventory is a std::deque, which keeps
  // references to elements valid when it grows at the end; a vector could move them.
  InventoryItem& hint = *p.GetInventoryItem("Hint");
  InventoryItem& ticket = p.SetInventoryItem("Ticket01", 0);
  EXPECT_EQ(ticket.Count, 0);
  EXPECT_EQ(p.GetInventoryItemIdx("Ticket01"), 2);
  EXPECT_EQ(p.GetInventoryItemIdx("SHOP801"), 0);
  EXPECT_EQ(p.SelectedSkin, 0);
  for (int i = 0; i < 100; ++i) p.AddInventoryItem("AD_SHOP" + std::to_string(i));
  hint.Count -= 1;
  ticket.Count = 1;
  EXPECT_EQ(p.GetInventoryItem("Hint")->Count, 2);
  EXPECT_EQ(p.GetInventoryItem("Ticket01")->Count, 1);

  // The number is added to the count already held: Hint starts at 3, drops to 2 through the
  // reference, then 2 + 5 = 7 and 7 - 9 = -2.
  EXPECT_EQ(p.SetInventoryItem("Hint", 5).Count, 7);
  EXPECT_EQ(p.SetInventoryItem("Hint", -9).Count, -2) << "no bound on the count";
  EXPECT_EQ(p.GetInventoryItem("hint"), nullptr) << "ids are case-sensitive";
  EXPECT_EQ(p.GetInventoryItemIdx("nothing"), -1);
  p.AddInventoryItem("Hint");
  EXPECT_EQ(p.GetInventoryItemIdx("Hint"), 1) << "the first entry wins";
}

// Stars: bit i of Stars is star i + 1; creating, adding and clearing by level.
TEST_F(PlayerDataTest, StarsByLevel) {
  auto& p = profile();
  // Taking a star away on a level without an entry creates none, and the level still reads as no
  // stars.
  p.SetStar(5, 2, false);
  EXPECT_TRUE(p.levelStarDataList.empty());
  EXPECT_EQ(p.GetStarString(5), "000");
  p.SetStar(5, 2, true);
  ASSERT_EQ(p.levelStarDataList.size(), 1u);
  // Star 2 is bit 1, so the byte holds 1 << 1 = 2. The string shows a star's own number where it
  // is held and 0 elsewhere, hence "020".
  EXPECT_EQ(p.levelStarDataList[0].Stars, 2);
  EXPECT_EQ(p.GetStarString(5), "020");
  EXPECT_FALSE(p.levelStarDataList[0].IsClearFirst);

  p.SetStar(5, 1, true);
  p.SetStar(5, 3, true);
  EXPECT_EQ(p.GetStarString(5), "123");
  // With stars 1 to 3 the byte is 7; clearing bit 1 leaves 5, read as "103".
  p.SetStar(5, 2, false);
  EXPECT_EQ(p.GetStarString(5), "103");

  // The array form adds stars and never takes one away.
  p.SetStar(5, std::array<bool, 8>{false, true, false, false, false, false, false, false});
  EXPECT_EQ(p.GetStarString(5), "123");
  p.SetStar(5, std::array<bool, 8>{});
  EXPECT_EQ(p.GetStarString(5), "123");
  p.SetStar(9, std::array<bool, 8>{});
  ASSERT_EQ(p.levelStarDataList.size(), 2u) << "an all-false array still creates the entry";
  EXPECT_EQ(p.levelStarDataList[1].Stars, 0);

  // The top bit of the signed byte is a star like any other.
  p.SetStar(6, 8, true);
  EXPECT_TRUE(p.GetStar(6, 8));
  EXPECT_TRUE(p.GetStar(6)[7]);
  // Star numbers run from 1 to 8. Outside that range a read gives false and a write is ignored,
  // which the full array below confirms.
  EXPECT_FALSE(p.GetStar(6, 0));
  EXPECT_FALSE(p.GetStar(6, 9));
  p.SetStar(6, 0, true);
  p.SetStar(6, 9, true);
  EXPECT_EQ(p.GetStar(6),
            (std::array<bool, 8>{false, false, false, false, false, false, false, true}));

  // Level 42 has no entry, so both forms of GetStar must agree there too. The array counts from 0,
  // hence idx - 1.
  for (int level : {5, 6, 9, 42})
    for (int idx = 1; idx <= 8; ++idx)
      EXPECT_EQ(p.GetStar(level, idx), p.GetStar(level)[idx - 1]) << level << "/" << idx;

  // The array is the caller's copy.
  auto copy = p.GetStar(5);
  copy[7] = true;
  EXPECT_FALSE(p.GetStar(5, 8));
}

// GetClearData and SetClearData save only when they create the entry.
TEST_F(PlayerDataTest, ClearDataSavesWhenCreated) {
  auto& p = profile();
  p.Init();
  // Serves as a marker: nothing here calls Save, so finding 555 after the reload proves that
  // GetClearData wrote the profile.
  p.gold = 555;
  QRN::LevelStarDataT& entry = p.GetClearData(3);
  EXPECT_EQ(entry, (QRN::LevelStarDataT{3}));
  PlayerData::ResetForTest();
  ASSERT_EQ(PlayerData::Instance().Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(PlayerData::Instance().gold, 555u) << "the new entry was saved at once";
  EXPECT_EQ(PlayerData::Instance().levelStarDataList.size(), 1u);

  auto& q = PlayerData::Instance();
  const auto before = Storage::ReadAllBytes(savePath());
  // The entry for level 3 was loaded from the file, so neither this call nor the next creates one,
  // and the flags they set stay in memory.
  q.GetClearData(3).IsStartFirst = true;
  auto& same = q.SetClearData(3, true, true, false);
  EXPECT_TRUE(same.IsClearFirst && same.IsStartFirst && !same.IsTotalFirst);
  EXPECT_EQ(Storage::ReadAllBytes(savePath()), before) << "existing entries are not saved";
  EXPECT_EQ(q.levelStarDataList.size(), 1u);

  auto& created = q.SetClearData(8, false, true, true);
  // The arguments are in another order than the fields: SetClearData takes clear, start, total,
  // while the entry holds total, clear, start after the level and stars. So (false, true, true)
  // becomes {true, false, true}.
  EXPECT_EQ(created, (QRN::LevelStarDataT{8, 0, true, false, true}));
  EXPECT_NE(Storage::ReadAllBytes(savePath()), before);
}

// The setter compares with the current position first, so onSkinChange is raised only by a real
// change, here from 0 to 1.
TEST_F(PlayerDataTest, SelectingTheSameSkinRaisesNothing) {
  auto& p = profile();
  p.Init();
  int changes = 0;
  PlayerData::onSkinChange.Add([&] { ++changes; });
  p.SetSelectedSkil(0);
  EXPECT_EQ(changes, 0);
  p.SetSelectedSkil(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(p.SelectedSkin, 1);
  p.SetSelectedSkil(1);
  EXPECT_EQ(changes, 1);
}

// One stored stroke per level, replaced by a later win.
TEST_F(PlayerDataTest, WeaponPerLevelIsReplaced) {
  auto& p = profile();
  EXPECT_EQ(p.GetWeapon(4), nullptr);
  p.SetWeapon(4, std::vector<platform::Vector2>{{1, 2}, {3, 4}, {5, 6}}, 9.0f);
  p.SetWeapon(1, std::vector<platform::Vector2>{{0, 0}}, 1.0f);
  // Fewer points than the first stroke for this level, so a path that was appended to or only
  // partly overwritten would show.
  p.SetWeapon(4, std::vector<platform::Vector2>{{7, 8}}, 2.5f);
  ASSERT_EQ(p.weaponList.size(), 2u);
  const QRN::WeaponT* w = p.GetWeapon(4);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->level, 4);
  EXPECT_EQ(w->ink_size, 2.5f);
  EXPECT_EQ(w->path, (std::vector<QRN::Vec2T>{{7, 8}}));
  EXPECT_EQ(&p.weaponList[0], w) << "the entry is updated in place";
}

TEST_F(PlayerDataTest, ToStringListsEveryFieldAndTheInventory) {
  auto& p = profile();
  p.Init();
  p.IsBgm = false;
  p.Language = SystemLanguage::ChineseSimplified;
  const std::string text = p.ToString();
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the text begins with these lines.
  EXPECT_EQ(text.rfind("Muid : " + p.Muid + "\nGold : 30\nInkSize : 50\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nDailyBonusTime : -1\n"), std::string::npos);
  EXPECT_NE(text.find("\nlastVipShow : 0001-01-01 00:00:00\n"), std::string::npos);
  // One unbroken string fixes the order of the lines, the True and False spelling and the
  // four-space indent of the inventory.
  EXPECT_NE(text.find("\nPUSH : True\nBGM : False\nSFX : True\nVersion : 1\n"
                      "Language : ChineseSimplified\ninventory : \n    SHOP801 : 1\n"
                      "    Hint : 3\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.back(), '\n');
}

// A broken catalogue is reported with its file and leaves an empty catalogue; the profile
// still starts.
TEST(PlayerDataCatalogueTest, BrokenCatalogueStillStartsTheProfile) {
  // Uses no fixture, because the content folder has to be in the config before the Harness is
  // built.
  const auto content = std::filesystem::path(testing::TempDir()) / "inkblade-broken-catalogue";
  std::filesystem::create_directories(content);
  // Settings are copied unchanged so that the catalogue is the only broken part. Overwriting lets
  // the test run again when an earlier run stopped before its clean-up.
  std::filesystem::copy_file(std::filesystem::path(INKBLADE_CONTENT_DIR) / "settings.json",
                             content / "settings.json",
                             std::filesystem::copy_options::overwrite_existing);
  Storage::WriteAllText(content / "catalogue.json", R"({"addresses": {"shoplist": "shop.json"}})");
  // Valid JSON with a number as the Id, where shop ids are text such as "SHOP801", so the failure
  // lies in the content and not in the syntax.
  Storage::WriteAllText(content / "shop.json", R"({"shopDatas": [{"Id": 5}]})");
  testing_support::Harness::Config config;
  config.content = content;
  testing_support::Harness harness(config);
  std::vector<std::string> errors;
  platform::Debug::SetListener([&](platform::Debug::Level level, std::string_view line) {
    if (level == platform::Debug::Level::Error) errors.emplace_back(line);
  });
  auto& p = PlayerData::Instance();
  p.Init();
  // The listener refers to the local errors vector, so it is removed before the first ASSERT,
  // which could leave the test early.
  platform::Debug::SetListener(nullptr);
  ASSERT_TRUE(p.shopDataList);
  EXPECT_TRUE(p.shopDataList->shopDatas.empty());
  EXPECT_EQ(p.gold, 30u);
  EXPECT_TRUE(Storage::Exists(harness.dataDir() / "udde"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("shop.json"), std::string::npos) << errors[0];
  std::filesystem::remove_all(content);
}

// Handlers run before lastGold is replaced, so they can work out the difference: at the second
// call 150 - 120 = 30.
TEST(GoldUpdaterTest, UpdateGoldAnnouncesThenRemembers) {
  testing_support::Harness harness;
  std::vector<std::pair<uint32_t, uint32_t>> seen;  // (announced, lastGold at that moment)
  GoldUpdater::OnGoldChange.Add([&](uint32_t g) { seen.emplace_back(g, GoldUpdater::lastGold); });
  EXPECT_EQ(GoldUpdater::lastGold, 0u);
  GoldUpdater::UpdateGold(120);
  GoldUpdater::UpdateGold(150);
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, uint32_t>>{{120, 0}, {150, 120}}));
  EXPECT_EQ(GoldUpdater::lastGold, 150u);
}

}  // namespace
