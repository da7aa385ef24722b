#include <gtest/gtest.h>

#include <string>

#include "app/RunHash.h"
#include "play/LevelManager.h"
#include "profile/AccessibilitySettings.h"
#include "support/RunFixture.h"

namespace {

// The level's digest a few frames into a run of a level with targets and a villain.
std::string LevelHash(bool shapeCues) {
  testing_support::RunWorld w;
  AccessibilitySettings::Instance().shapeCues = shapeCues;
  w.StartRun(1);
  w.h.RunFrames(30);
  EXPECT_NE(LevelManager::levelContent.get(), nullptr);
  if (!LevelManager::levelContent.get()) return "";
  app::RunHash hash;
  hash.AddTree(*LevelManager::levelContent);
  return std::string(hash.hex());
}

// A player's shape cues mark the level's objects for the picture only: a record made with them
// replays to its hash without them, and the other way round.
TEST(RunHashTest, TheShapeCuesMarksAreNoPartOfTheDigest) {
  const std::string plain = LevelHash(false);
  EXPECT_EQ(LevelHash(true), plain);
  EXPECT_EQ(LevelHash(false), plain);
}

}  // namespace
