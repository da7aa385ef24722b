#pragma once

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "play/LevelData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace testing_support {

// The shipped levels (0-based) that a test playing "every level" plays. The normal build plays
// all of them. The sanitizer build, about ten times slower, plays the first and the last level
// of each episode: between them they show every episode's mechanic, and the code they run is
// the code every level runs. What is a property of the content alone (win rates, outcomes of
// the full table) is measured by the normal build.
inline std::vector<int> LevelsToPlay() {
  Harness h;
  const auto& table = LevelData::Load()->levelData;
  std::vector<int> levels;
  for (size_t i = 0; i < table.size(); ++i) {
#ifdef INKBLADE_SANITIZED
    const bool first = i == 0 || table[i - 1].episodeIdx != table[i].episodeIdx;
    const bool last = i + 1 == table.size() || table[i + 1].episodeIdx != table[i].episodeIdx;
    if (!first && !last) continue;
#endif
    levels.push_back(static_cast<int>(i));
  }
  return levels;
}

// Runs build/inkblade once with each argument string, `atOnce` at a time, and returns the
// results in the order of `args`.
inline std::vector<BinaryResult> RunBinaries(const std::vector<std::string>& args, int atOnce = 4) {
  std::vector<BinaryResult> results(args.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < std::min<int>(atOnce, static_cast<int>(args.size())); ++w)
    workers.emplace_back([&] {
      for (size_t n = next++; n < args.size(); n = next++) results[n] = RunBinary(args[n]);
    });
  for (auto& worker : workers) worker.join();
  return results;
}

}  // namespace testing_support
