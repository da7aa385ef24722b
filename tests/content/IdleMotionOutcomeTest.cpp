// The idle motion that opens every run is drawn at random, and it swings the arm that holds the
// sword: a level must end the same whichever motion is drawn. Each level's hint is played by
// `inkblade play-level` on copies of the content in which every idle reference names one motion.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/BinaryRun.h"
#include "support/Harness.h"
#include "support/ShippedLevels.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The built-in idle motions (the ones a new player draws from); the sanitizer build plays the
// calmest against the widest swing.
#ifdef INKBLADE_SANITIZED
const std::vector<std::string> kMotions = {"basic/idle_event_01", "basic/idle_event_05"};
#else
const std::vector<std::string> kMotions = {"basic/idle_event_01", "basic/idle_event_02",
                                           "basic/idle_event_03", "basic/idle_event_04",
                                           "basic/idle_event_05"};
#endif

// A copy of the shipped content whose idle references all play `motion`.
fs::path ContentWithIdle(const fs::path& root, const std::string& motion) {
  const fs::path dir = root / motion.substr(motion.rfind('/') + 1);
  fs::copy(INKBLADE_CONTENT_DIR, dir, fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(dir / "skeletons" / "refs")) {
    json ref = json::parse(std::ifstream(entry.path()));
    if (ref.value("name", "").rfind("basic_idle_event", 0) != 0) continue;
    ref["animationName"] = motion;
    std::ofstream(entry.path()) << ref.dump();
  }
  return dir;
}

TEST(IdleMotionOutcomeTest, EveryHintEndsTheSameWhicheverIdleMotionOpensTheRun) {
  const auto levels = testing_support::LevelsToPlay();  // before this test's own harness
  testing_support::Harness h;
  std::vector<fs::path> contents;
  for (const auto& motion : kMotions) contents.push_back(ContentWithIdle(h.dataDir(), motion));

  // Play n: level n / motions with motion n % motions.
  std::vector<std::string> args;
  for (int level : levels)
    for (const fs::path& content : contents)
      args.push_back("play-level --level " + std::to_string(level + 1) +
                     " --stroke hint --content " + content.string());
  const auto results = testing_support::RunBinaries(args);
  for (size_t n = 0; n < levels.size(); ++n) {
    const int level = levels[n] + 1;
    std::vector<json> reports;
    for (size_t m = 0; m < kMotions.size(); ++m) {
      const auto& r = results[n * kMotions.size() + m];
      ASSERT_EQ(r.lines.size(), 1u) << "level " << level << " with " << kMotions[m];
      reports.push_back(r.lines[0]);
    }
    const json& calm = reports[0];
    EXPECT_TRUE(calm.value("success", false)) << "level " << level << ": " << calm.dump();
    for (size_t m = 1; m < kMotions.size(); ++m)
      for (const char* key : {"success", "reason", "stars", "targetsLeft", "frames"})
        EXPECT_EQ(reports[m].value(key, json()), calm.value(key, json()))
            << "level " << level << " with " << kMotions[m] << ": " << key << " "
            << reports[m].dump() << " vs " << calm.dump();
  }
}

}  // namespace
