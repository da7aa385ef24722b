#include <gtest/gtest.h>

#include <cstdio>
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

// A float is hashed as its "%.4f" text as printf writes it into 32 bytes, whatever prints it:
// the golden digests of recorded runs depend on that text.
TEST(RunHashTest, AFloatIsHashedAsItsFourDecimalText) {
  const float values[] = {0.0f,      -0.0f,    1.0f,    -2.5f,  0.00004f, -0.00004f, 3.14159f,
                          -123.456f, 1e-8f,    1e7f,    1e30f,  -3e38f,   1.5e-45f,  0.00005f,
                          2.00005f,  -7.25e3f, 65504.f, 0.125f, -0.9999f, 42.0f};
  for (const float v : values) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v) + 0.0);
    std::string expected = text;
    if (expected == "-0.0000") expected = "0.0000";
    app::RunHash byText, byValue;
    byText.Add(std::string_view(expected));
    byValue.Add(v);
    EXPECT_EQ(byValue.hex(), byText.hex()) << v << " prints as " << expected;
  }
}

}  // namespace
