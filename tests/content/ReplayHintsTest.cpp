// Every shipped level's hint, played by `inkblade play-level`, leaves an attempt record that
// `inkblade replay --headless` plays again to the same verdict and final-state hash, and gives
// a solution code that reads back to the same stroke, refuses any one changed character and
// wins the level again through `play-level --code`. The sanitizer build plays a spread of the
// levels (every eighth and the last).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "play/LevelData.h"
#include "play/SolutionCode.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

using testing_support::BinaryResult;
using testing_support::RunBinary;

#ifdef INKBLADE_SANITIZED
constexpr int kEvery = 8;
#else
constexpr int kEvery = 1;
#endif

struct Plays {
  BinaryResult hint, replay, code;
};

// The hint of `level` (from 1) played into its own data folder, then its record replayed and
// its code played.
Plays PlayAndReplay(const std::filesystem::path& dataDir, int level) {
  Plays p;
  p.hint = RunBinary("play-level --level " + std::to_string(level) + " --stroke hint --data-dir " +
                     dataDir.string());
  if (p.hint.status != 0 || p.hint.lines.size() != 1) return p;
  char name[32];
  std::snprintf(name, sizeof name, "level%03d-00.json", level);
  p.replay = RunBinary("replay " + (dataDir / "replays" / name).string() + " --headless");
  p.code = RunBinary("play-level --code " + p.hint.lines[0].value("code", "none"));
  return p;
}

// The code reads back to a stroke that codes the same, and no one changed character passes.
void CheckCode(const std::string& code, int level) {
  std::string error;
  const auto decoded = SolutionCode::Decode(code, error);
  ASSERT_TRUE(decoded) << "level " << level << ": " << error;
  EXPECT_EQ(decoded->level, level - 1);
  EXPECT_EQ(SolutionCode::Encode(decoded->level, decoded->points), code) << "level " << level;
  const std::string alphabet = "Aa0-_Zz9";
  for (size_t i = 0; i < code.size(); ++i)
    for (char c : alphabet) {
      if (c == code[i]) continue;
      std::string changed = code;
      changed[i] = c;
      EXPECT_FALSE(SolutionCode::Decode(changed, error))
          << "level " << level << ": " << changed << " (character " << i << ")";
    }
}

TEST(ReplayHintsTest, EveryHintReplaysToTheSameHashAndItsCodeRoundTripsAndWins) {
  testing_support::Harness h;
  const int levels = static_cast<int>(LevelData::Load()->levelData.size());
  ASSERT_GE(levels, 20);
  std::vector<int> chosen;
  for (int level = 1; level <= levels; level += kEvery) chosen.push_back(level);
  if (chosen.back() != levels) chosen.push_back(levels);
  constexpr size_t kAtOnce = 4;
  for (size_t first = 0; first < chosen.size(); first += kAtOnce) {
    std::vector<std::future<Plays>> running;
    const size_t end = std::min(chosen.size(), first + kAtOnce);
    for (size_t i = first; i < end; ++i)
      running.push_back(std::async(std::launch::async, [&, level = chosen[i]] {
        return PlayAndReplay(h.dataDir() / std::to_string(level), level);
      }));
    for (size_t i = first; i < end; ++i) {
      const Plays p = running[i - first].get();
      const int level = chosen[i];
      ASSERT_EQ(p.hint.lines.size(), 1u) << "level " << level;
      EXPECT_EQ(p.replay.status, 0) << "level " << level;
      ASSERT_EQ(p.replay.lines.size(), 1u) << "level " << level;
      EXPECT_EQ(p.replay.lines[0].value("match", false), true)
          << "level " << level << ": " << p.replay.lines[0];
      CheckCode(p.hint.lines[0].value("code", ""), level);
      ASSERT_EQ(p.code.lines.size(), 1u) << "level " << level;
      EXPECT_EQ(p.code.lines[0].value("success", false), true)
          << "level " << level << " by its code: " << p.code.lines[0];
    }
  }
}

}  // namespace
