// The idle motion that opens every run is drawn at random, and it swings the arm that holds the
// sword: a level must end the same whichever motion is drawn. Each level's hint is played by
// `inkblade play-level` on copies of the content in which every idle reference names one motion.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "play/LevelData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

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
  testing_support::Harness h;
  const int levels = static_cast<int>(LevelData::Load()->levelData.size());
  std::vector<fs::path> contents;
  for (const auto& motion : kMotions) contents.push_back(ContentWithIdle(h.dataDir(), motion));

  // Play n: level n / motions with motion n % motions, a few at a time.
  const int plays = levels * static_cast<int>(kMotions.size());
  std::vector<json> reports(static_cast<size_t>(plays));
  constexpr int kAtOnce = 4;
  for (int first = 0; first < plays; first += kAtOnce) {
    std::vector<std::future<testing_support::BinaryResult>> running;
    for (int n = first; n < std::min(plays, first + kAtOnce); ++n) {
      const int level = n / static_cast<int>(kMotions.size()) + 1;
      const fs::path& content = contents[static_cast<size_t>(n) % kMotions.size()];
      running.push_back(std::async(std::launch::async, [level, content] {
        return testing_support::RunBinary("play-level --level " + std::to_string(level) +
                                          " --stroke hint --content " + content.string());
      }));
    }
    for (int n = first; n < std::min(plays, first + kAtOnce); ++n) {
      const auto r = running[static_cast<size_t>(n - first)].get();
      ASSERT_EQ(r.lines.size(), 1u) << "play " << n;
      reports[static_cast<size_t>(n)] = r.lines[0];
    }
  }
  for (int level = 0; level < levels; ++level) {
    const json& calm = reports[static_cast<size_t>(level) * kMotions.size()];
    EXPECT_TRUE(calm.value("success", false)) << "level " << level + 1 << ": " << calm.dump();
    for (size_t m = 1; m < kMotions.size(); ++m) {
      const json& other = reports[static_cast<size_t>(level) * kMotions.size() + m];
      for (const char* key : {"success", "reason", "stars", "targetsLeft", "frames"})
        EXPECT_EQ(other.value(key, json()), calm.value(key, json()))
            << "level " << level + 1 << " with " << kMotions[m] << ": " << key << " "
            << other.dump() << " vs " << calm.dump();
    }
  }
}

}  // namespace
