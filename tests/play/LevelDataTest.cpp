/*
 * Loads the level table from two sources: the shipped content, checked for completeness, and a
 * small catalogue written by the test, checked field by field. Each test creates its harness
 * first, and the second points the asset store at its own folder before loading by address.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/AssetStore.h"
#include "platform/assets/LoadError.h"
#include "play/LevelData.h"
#include "support/Harness.h"

namespace {

TEST(LevelDataTest, TheShippedTableLoadsWithEveryLevelHavingThreeTipsAndAHint) {
  testing_support::Harness h;
  const auto table = LevelData::Load();
  ASSERT_FALSE(table->levelData.empty());
  for (const Level& level : table->levelData) {
    EXPECT_GE(level.tips.size(), 3u) << level.hintKey;
    EXPECT_FALSE(level.hintKey.empty());
  }
  // Valid indices run from 0 to size - 1; both neighbours of that range give null, and a hit
  // points into the table's own vector.
  EXPECT_EQ(table->Find(-1), nullptr);
  EXPECT_EQ(table->Find(static_cast<int>(table->levelData.size())), nullptr);
  EXPECT_EQ(table->Find(0), &table->levelData[0]);
}

TEST(LevelDataTest, ARecordReadsEveryFieldAndAMisspeltFieldIsAnError) {
  testing_support::Harness h;
  const auto dir = h.dataDir() / "content";
  std::filesystem::create_directories(dir / "catalogue.d");
  // Each stream is a temporary, closed at the end of its statement, so the files are complete
  // before anything loads them.
  std::ofstream(dir / "catalogue.json")
      << R"({"addresses": {"good": "good.json", "bad": "bad.json"}})";
  std::ofstream(dir / "good.json") << R"({"levelData": [{
      "levelPrefab": "levels/l1", "timeline": "levels/l1_tl", "hintKey": "k1", "bg": null,
      "episodeIdx": 1, "targetObjCount": [2, 0, 1], "tips": ["a", "b", "c"],
      "tutorial": "tut", "tutorial_fail": "tut_fail"}]})";
  // The key differs from hintKey only in the case of one letter, which is enough to make the load
  // throw.
  std::ofstream(dir / "bad.json") << R"({"levelData": [{"hintkey": "k1"}]})";
  platform::AssetStore::Instance().SetContentRoot(dir);

  const auto table = LevelData::Load("good");
  ASSERT_EQ(table->levelData.size(), 1u);
  const Level& l = table->levelData[0];
  EXPECT_EQ(l.levelPrefab.address(), "levels/l1");
  EXPECT_EQ(l.timeline.address(), "levels/l1_tl");
  EXPECT_EQ(l.HintAddress(), "Prefab_Sword/k1.prefab");
  // A JSON null reads as an empty reference, not as an error.
  EXPECT_TRUE(l.bg.empty());
  EXPECT_EQ(l.episodeIdx, 1);
  EXPECT_EQ(l.targetObjCount, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(l.tips.size(), 3u);
  EXPECT_EQ(l.tutorial.address(), "tut");
  EXPECT_EQ(l.tutorial_fail.address(), "tut_fail");

  EXPECT_THROW(LevelData::Load("bad"), platform::LoadError);
}

}  // namespace
