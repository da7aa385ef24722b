#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "support/RunFixture.h"

namespace {

// The run fixture on the shipped level table.
struct ShippedWorld : testing_support::RunFixture {
  ShippedWorld() {
    character->levelData = platform::AssetReference(std::string(LevelData::kAddress));
  }
  void TestBody() override {}
  using RunFixture::character;
  using RunFixture::h;
  using RunFixture::RunUntilOver;
  using RunFixture::StartRun;
};

// Every shipped level starts with the real character: its prefab is placed, its tracks bind
// without a complaint, it registers as many targets as its record counts, and a run without a
// drawn sword comes to an end that is no win.
TEST(ShippedLevelsRunTest, EveryLevelPlaysToAnEndWithoutASword) {
  size_t levels = 0;
  {
    testing_support::Harness h;
    levels = LevelData::Load()->levelData.size();
  }
  ASSERT_GT(levels, 0u);
  for (size_t i = 0; i < levels; ++i) {
    ShippedWorld w;
    std::vector<std::string> errors;
    platform::Debug::SetListener([&](platform::Debug::Level level, std::string_view message) {
      if (level == platform::Debug::Level::Error) errors.emplace_back(message);
    });
    const Level record = *LevelData::Load()->Find(static_cast<int>(i));
    LevelManager::currentLevelData = record;
    bool success = true;
    w.StartRun(static_cast<int>(i));
    LevelManager::OnGameOver = [&, previous = LevelManager::OnGameOver](bool won) {
      success = won;
      if (previous) previous(won);
    };
    ASSERT_NE(w.character->currentLevel.get(), nullptr) << "level " << i + 1;
    w.h.RunFrames(2);
    const int counted =
        std::accumulate(record.targetObjCount.begin(), record.targetObjCount.end(), 0);
    EXPECT_EQ(LevelManager::CheckLeftItem(), counted) << "level " << i + 1;
    EXPECT_TRUE(w.RunUntilOver(60 * 30)) << "level " << i + 1 << " never ends";
    EXPECT_FALSE(success) << "level " << i + 1 << " is won without a sword";
    for (const auto& e : errors) ADD_FAILURE() << "level " << i + 1 << ": " << e;
    platform::Debug::SetListener(nullptr);
  }
}

}  // namespace
