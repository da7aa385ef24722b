// The difficulty targets of the shipped levels, measured by `inkblade level-report` with its
// probe strokes: every hint wins with three stars; a quarter of the levels or more need more than
// half the ink; tolerance falls within each episode and no level after the first episode forgives
// more than level 2; no straight probe wins more than 15 % of the levels.
//
// The report plays every probe on every level (its workers run in parallel). The sanitizer build
// runs the report's workers and plays on the first episode with one probe per level (the hint
// is played in full either way); what is a property of the content is measured by the normal
// build.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/BinaryRun.h"

namespace {

using nlohmann::json;

#ifdef INKBLADE_SANITIZED
constexpr const char* kReport = "level-report --jobs 2 --levels 1-10 --probes 1";
constexpr size_t kLevels = 10;
constexpr bool kFullSweep = false;
#else
constexpr const char* kReport = "level-report --jobs 2 --probes 120";
constexpr size_t kLevels = 40;
constexpr bool kFullSweep = true;
#endif

std::vector<json> Report() {
  const auto r = testing_support::RunBinary(kReport);
  EXPECT_EQ(r.status, 0);
  for (const json& line : r.lines) EXPECT_FALSE(line.contains("error")) << line;
  return r.lines;
}

double Tolerance(const json& line) { return line.value("tolerance", 0.0); }

// The levels each straight probe wins.
std::map<std::string, std::vector<int>> StraightWins(const std::vector<json>& lines) {
  std::map<std::string, std::vector<int>> wins;
  for (const json& line : lines)
    for (const json& name : line["winners"])
      if (name.get<std::string>().rfind("straight", 0) == 0)
        wins[name.get<std::string>()].push_back(line.value("level", 0));
  return wins;
}

TEST(LevelTargetsTest, HintsWinWithThreeStarsInkMattersEpisodesGetHarderAndStraightStrokesLose) {
  const auto lines = Report();
  ASSERT_GE(lines.size(), kLevels);
  int inkHungry = 0;
  std::map<int, std::vector<const json*>> episodes;
  for (const json& line : lines) {
    const json& hint = line["hint"];
    EXPECT_EQ(hint.value("success", false), true) << line["level"] << ": " << hint;
    EXPECT_EQ(hint.value("stars", 0), 3) << line["level"] << ": " << hint;
    inkHungry += hint.value("inkShare", 0.0) > 0.5;
    episodes[line.value("episode", 0)].push_back(&line);
  }
  if (!kFullSweep) return;
  EXPECT_GE(inkHungry * 4, static_cast<int>(lines.size()))
      << inkHungry << " hints need more than half the ink";
  const double level2 = Tolerance(lines[1]);
  for (const auto& [episode, levels] : episodes) {
    ASSERT_GE(levels.size(), 4u);
    const size_t n = levels.size();
    const double first = Tolerance(*levels[0]) + Tolerance(*levels[1]);
    const double last = Tolerance(*levels[n - 2]) + Tolerance(*levels[n - 1]);
    EXPECT_GT(first, last) << "episode " << episode << " does not get harder";
    if (episode == 1) continue;
    for (const json* line : levels)
      EXPECT_LE(Tolerance(*line), level2)
          << "level " << (*line)["level"] << " forgives more than level 2 (" << level2 << ")";
  }
  // A straight stroke of any angle, length or grip asks for no thought: none may win more than
  // 15 % of the levels.
  for (const auto& [name, levels] : StraightWins(lines))
    EXPECT_LE(levels.size() * 100, lines.size() * 15)
        << name << " wins " << levels.size() << " of " << lines.size()
        << " levels: " << json(levels).dump();
}

}  // namespace
