#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "support/RunFixture.h"
#include "support/ShippedLevels.h"

namespace {

struct Outcome {
  bool ended = false;
  bool won = false;
  int targetsAtStart = 0;
  std::vector<std::string> errors;
};

// Plays shipped level `index` with the real character; `blade` > 0 puts a straight blade of that
// length in the hand (along the hand's axis), 0 plays without a sword.
Outcome Play(int index, float blade) {
  testing_support::RunWorld w;
  w.character->levelData = platform::AssetReference(std::string(LevelData::kAddress));
  Outcome out;
  platform::Debug::SetListener([&](platform::Debug::Level level, std::string_view message) {
    if (level == platform::Debug::Level::Error) out.errors.emplace_back(message);
  });
  LevelManager::currentLevelData = *LevelData::Load()->Find(index);
  if (blade > 0) w.GiveWeaponTemplate(blade);
  w.StartRun(index);
  LevelManager::OnGameOver = [&, previous = LevelManager::OnGameOver](bool won) {
    out.won = won;
    if (previous) previous(won);
  };
  if (!w.character->currentLevel.get()) out.errors.emplace_back("no level content placed");
  w.h.RunFrames(2);
  out.targetsAtStart = LevelManager::CheckLeftItem();
  out.ended = w.RunUntilOver(60 * 30);
  platform::Debug::SetListener(nullptr);
  return out;
}

int LevelCount() {
  testing_support::Harness h;
  return static_cast<int>(LevelData::Load()->levelData.size());
}

// Every shipped level starts with the real character: its prefab is placed, its tracks bind
// without a complaint, it registers as many targets as its record counts, and a run without a
// sword comes to an end that is no win.
TEST(ShippedLevelsRunTest, EveryLevelPlaysToAnEndWithoutASword) {
  ASSERT_GT(LevelCount(), 0);
  for (int i : testing_support::LevelsToPlay()) {
    const auto counts = [&] {
      testing_support::Harness h;
      return LevelData::Load()->Find(i)->targetObjCount;
    }();
    const Outcome o = Play(i, 0);
    EXPECT_EQ(o.targetsAtStart, std::accumulate(counts.begin(), counts.end(), 0))
        << "level " << i + 1;
    EXPECT_TRUE(o.ended) << "level " << i + 1 << " never ends";
    EXPECT_FALSE(o.won) << "level " << i + 1 << " is won without a sword";
    for (const auto& e : o.errors) ADD_FAILURE() << "level " << i + 1 << ": " << e;
  }
}

// The table holds two episodes of ten levels, in order, each with its own hint sword.
TEST(ShippedLevelsRunTest, TheTableHoldsTwoEpisodesOfTenWithTheirOwnHints) {
  testing_support::Harness h;
  const auto table = LevelData::Load();
  ASSERT_GE(table->levelData.size(), 20u);
  std::set<std::string> hints;
  for (size_t i = 0; i < table->levelData.size(); ++i) {
    const Level& level = table->levelData[i];
    EXPECT_EQ(level.episodeIdx, static_cast<int>(i / 10)) << "level " << i + 1;
    EXPECT_TRUE(hints.insert(level.hintKey).second) << "level " << i + 1 << " shares its hint";
  }
}

// A plain straight blade, short or as long as a full stroke, wins at most three levels in ten
// (a win rate over the whole table: the normal build measures it).
TEST(ShippedLevelsRunTest, AStraightBladeFailsMostLevels) {
#ifdef INKBLADE_SANITIZED
  GTEST_SKIP() << "a win rate over the whole table; the normal build measures it";
#endif
  const int levels = LevelCount();
  for (float length : {0.6f, 1.4f}) {
    int won = 0;
    for (int i = 0; i < levels; ++i) {
      const Outcome o = Play(i, length);
      EXPECT_TRUE(o.ended) << "level " << i + 1;
      won += o.won;
    }
    EXPECT_LE(won * 10, levels * 3) << "blade " << length << " wins " << won << " of " << levels;
  }
}

}  // namespace
