#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ProbeFamily.h"

namespace app {

// The arguments of `inkblade level-report [--levels A-B] [--probes N] [--out DIR] [--jobs J]`.
// `--shard A-B` (internal) makes the process a worker: it plays probes A to B of the family
// (and the hint first when A is 0) on the one level of --levels and prints one line per play.
struct LevelReportRequest {
  int probes = ProbeFamily::kDefaultCount;
  std::string outDir;
  int jobs = 0;  // parallel workers; 0: one fewer than the machine's cores
  std::optional<int> shardFirst, shardLast;

  static std::optional<LevelReportRequest> Parse(const std::vector<std::string>& args,
                                                 std::string& error);
};

// A designer's report: every level played headless with the level's hint sword and with each
// probe of the family, by parallel worker processes (each plays a shard of the probes on one
// level through the real ready screen, as play-level does). Prints one JSON line per level:
// `level`, `episode` (from 1), `hint` {success, stars, ink, inkShare of the budget}, `probes`,
// `tolerance` (share of probes that win), `threeStarTolerance`, `reasons` (how the probes ended,
// counted), `simplest` (the simplest probe that wins, or null) and `winners` (the names of the
// probes that win). With an out folder it also writes the lines (level_report.jsonl) and the plot
// (level_report.svg and .png).
class LevelReport {
 public:
  // Plays of one level (worker lines, the hint's with "probe": "hint") summarised as its line.
  static nlohmann::ordered_json Summarise(int level, int episode, const std::vector<Probe>& probes,
                                          const std::vector<nlohmann::json>& plays);
  // Runs the report for levels first..last (zero-based) with workers started from `exe`;
  // 0 when every level was measured, 3 when a worker failed (its level gets an `error`).
  static int Run(const Options& options, const LevelReportRequest& request, int first, int last,
                 const std::vector<int>& episodes, std::ostream& out);
};

}  // namespace app
