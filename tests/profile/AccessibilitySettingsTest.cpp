/*
 * Tests how accessibility settings are parsed from JSON text, changed, stored and reloaded. The
 * parsing test compares values returned by the static FromJson, while the other two drive the
 * shared instance and its file. Text size and reduced motion also reach static state in the
 * engine's text and camera classes, so those are checked beside the settings. Each test builds its
 * Harness before touching the settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/camera/CameraBrain.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Text.h"
#include "profile/AccessibilitySettings.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace {

using platform::Storage;

// Arguments run in the order left_handed, shape_cues, text_scale, reduced_motion, so an expected
// value can be read against the JSON beside it.
AccessibilitySettings Make(bool left, bool shapes, int scale, bool motion) {
  AccessibilitySettings s;
  s.leftHanded = left;
  s.shapeCues = shapes;
  s.textScale = scale;
  s.reducedMotion = motion;
  return s;
}

// What a file's text reads as: the defaults for anything bad, field by field.
TEST(AccessibilitySettingsTest, AFileReadsAsItsGoodFieldsAndDefaultsForTheRest) {
  testing_support::Harness h;
  const AccessibilitySettings defaults;
  struct Case {
    const char* what;
    std::string text;
    AccessibilitySettings expected;
  };
  // A bad field costs only itself: a text_scale of 200 reads as 100 while the shape_cues next to
  // it stays true. A size of 125.5 is not cut down to 125.
  const Case cases[] = {
      {"all on", R"({"left_handed":true,"shape_cues":true,"text_scale":150,"reduced_motion":true})",
       Make(true, true, 150, true)},
      {"some fields", R"({"text_scale":125})", Make(false, false, 125, false)},
      {"not JSON", "{left_handed: yes", defaults},
      {"empty", "", defaults},
      {"an array", "[true]", defaults},
      {"a text for a switch", R"({"left_handed":"true","reduced_motion":true})",
       Make(false, false, 100, true)},
      {"a size not offered", R"({"text_scale":200,"shape_cues":true})",
       Make(false, true, 100, false)},
      {"a fractional size", R"({"text_scale":125.5})", defaults},
      {"unknown fields", R"({"colour_blind":"deutan","left_handed":true})",
       Make(true, false, 100, false)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AccessibilitySettings::FromJson(c.text), c.expected) << c.what;
}

// Each change is written at once and read back by the next start; the engine's text size and
// camera cuts follow the switches.
TEST(AccessibilitySettingsTest, ChangesAreKeptInTheirOwnFileAndAppliedAtStart) {
  testing_support::Harness h;
  PlayerData::Instance().Init();
  auto& s = AccessibilitySettings::Instance();
  EXPECT_EQ(s, AccessibilitySettings()) << "all off by default";
  EXPECT_FALSE(Storage::Exists(AccessibilitySettings::FilePath())) << "nothing written yet";
  const auto saveBefore = Storage::ReadAllBytes(PlayerData::SavePath());

  int changes = 0;
  AccessibilitySettings::onChanged.Add([&] { ++changes; });
  s.ToggleLeftHanded();
  s.ToggleReducedMotion();
  // Two steps from the default 100 reach 150, which the engine receives as 150 / 100 = 1.5.
  s.NextTextScale();
  s.NextTextScale();
  EXPECT_EQ(changes, 4);
  EXPECT_FLOAT_EQ(platform::Text::sizeScale, 1.5f);
  EXPECT_TRUE(platform::CameraBrain::cutsOnly);
  EXPECT_EQ(Storage::ReadAllBytes(PlayerData::SavePath()), saveBefore) << "the save is untouched";

  // Wipes the values in memory, so what Load brings back can only come from the file.
  s = AccessibilitySettings();
  s.Load();
  EXPECT_EQ(s, Make(true, false, 150, true));
  s.NextTextScale();
  EXPECT_EQ(s.textScale, 100) << "the sizes go round";
  EXPECT_FLOAT_EQ(platform::Text::sizeScale, 1.0f);
  s.ToggleReducedMotion();
  EXPECT_FALSE(platform::CameraBrain::cutsOnly);
}

TEST(AccessibilitySettingsTest, AnUnreadableFileGivesTheDefaults) {
  testing_support::Harness h;
  // A folder where the file should be cannot be read.
  std::filesystem::create_directories(AccessibilitySettings::FilePath());
  auto& s = AccessibilitySettings::Instance();
  // Set away from its default, since otherwise a Load that did nothing would pass too.
  s.leftHanded = true;
  s.Load();
  EXPECT_EQ(s, AccessibilitySettings());
  EXPECT_FALSE(s.Save()) << "nor can it be written";
}

}  // namespace
