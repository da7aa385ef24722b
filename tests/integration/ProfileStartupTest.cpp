#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace {

// A headless start on an empty data directory writes the default profile; a second start
// loads it (and so leaves the file as it was: a failed load would write a new player id).
TEST(ProfileStartupTest, FirstStartWritesTheProfileAndTheSecondLoadsIt) {
  testing_support::Harness harness;
  const auto dir = harness.dataDir();
  const auto file = dir / "udde";
  const std::string cmd = std::string(INKBLADE_BINARY) + " --headless --frames 10 --data-dir " +
                          dir.string() + " > /dev/null 2>&1";
  ASSERT_FALSE(platform::Storage::Exists(file));
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const auto first = platform::Storage::ReadAllBytes(file);
  ASSERT_TRUE(first);

  auto& profile = PlayerData::Instance();
  ASSERT_EQ(profile.Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(profile.gold, 30u);
  EXPECT_EQ(profile.InkSize, 50);
  EXPECT_EQ(profile.Muid.size(), 21u);
  EXPECT_EQ(profile.inventory, (std::deque<InventoryItem>{{"SHOP801", 1}, {"Hint", 3}}));

  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(platform::Storage::ReadAllBytes(file), first);
}

}  // namespace
