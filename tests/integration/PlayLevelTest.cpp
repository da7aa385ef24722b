// `inkblade play-level`: one level played headless through the real ready screen with a given
// stroke, reported in one JSON line; bad requests end with status 2.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/BinaryRun.h"
#include "support/Harness.h"
#ifdef INKBLADE_HAVE_HTTPLIB
#include "support/TestHttpServer.h"
#endif

namespace {

using testing_support::BinaryResult;
using testing_support::RunBinary;

// Every test here hands the executable's play-level command some options through Play and judges
// the exit status and the JSON lines that come back. Write puts stroke and settings files into the
// harness's data directory and returns the path, which the test then joins to the options. Status
// 0 covers a run that was played and also a stroke that was turned away, while a bad request or
// bad content must print no line at all.
class PlayLevelTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed before the path is returned and
  // the program opens it. A file of the same name is overwritten.
  std::string Write(const std::string& name, const std::string& text) {
    const auto file = (h.dataDir() / name).string();
    std::ofstream(file) << text;
    return file;
  }
  BinaryResult Play(const std::string& args) { return RunBinary("play-level " + args); }

  // GoogleTest builds a new fixture object for each test, so each test has its own Harness.
  testing_support::Harness h;
};

TEST_F(PlayLevelTest, TheReportLineHasEveryFieldAndAReplayHasTheSameHash) {
  const BinaryResult first = Play("--level 1 --stroke stick");
  ASSERT_EQ(first.status, 0);
  // This has to be an assertion: the next line takes a reference to element 0, so the test must
  // stop when the list is empty.
  ASSERT_EQ(first.lines.size(), 1u);
  const auto& line = first.lines[0];
  EXPECT_EQ(line["level"], 1);
  for (const char* key :
       {"success", "reason", "stars", "gold", "ink", "targetsLeft", "frames", "hash", "hand"})
    EXPECT_TRUE(line.contains(key)) << key << " missing from " << line;
  EXPECT_TRUE(line["success"].is_boolean());
  // The check works both ways: success without "win" fails, and so does "win" without success.
  // Whether this stroke wins is left open.
  EXPECT_EQ(line["success"] == true, line["reason"] == "win") << line;
  EXPECT_GT(line["frames"].get<int>(), 0);
  EXPECT_GT(line["ink"].get<double>(), 0.0);
  // The hand sits in the lower middle of the portrait screen.
  ASSERT_EQ(line["hand"].size(), 2u);
  // The screen is 720 by 1280, so x may be 300 to 420 around the middle, and y grows downwards, so
  // more than 640 is the lower half.
  EXPECT_NEAR(line["hand"][0].get<double>(), 360.0, 60.0);
  EXPECT_GT(line["hand"][1].get<double>(), 640.0);
  EXPECT_EQ(line["hash"].get<std::string>().size(), 16u);

  // A second process gets the same arguments. The hashes are compared with each other and not with
  // a golden value, so a change to the play that stays repeatable does not fail here.
  const BinaryResult again = Play("--level 1 --stroke stick");
  ASSERT_EQ(again.lines.size(), 1u);
  EXPECT_EQ(again.lines[0]["hash"], line["hash"]);
}

// Strokes the ready screen turns away: the run never starts and the reason says why.
TEST_F(PlayLevelTest, ARejectedStrokeIsReportedWithItsReason) {
  struct Case {
    const char* points;
    const char* reason;
  };
  // The first stroke is 200 long but lies at y 300, in the upper half, away from the hand. The
  // second is near the hand but only about 2.8 long (2 across, 2 up).
  for (const Case& c : {Case{"[[100, 300], [300, 300]]", "stroke_missed_hand"},
                        Case{"[[360, 840], [362, 838]]", "stroke_too_short"}}) {
    const BinaryResult r = Play("--level 1 --stroke " + Write("stroke.json", c.points));
    // A stroke that is turned away is still a valid request, so the status is 0 and the reason is
    // in the report.
    ASSERT_EQ(r.status, 0) << c.reason;
    ASSERT_EQ(r.lines.size(), 1u) << c.reason;
    EXPECT_EQ(r.lines[0]["success"], false);
    EXPECT_EQ(r.lines[0]["reason"], c.reason);
    EXPECT_EQ(r.lines[0]["frames"], 0);
    EXPECT_EQ(r.lines[0]["stars"], 0);
    EXPECT_GT(r.lines[0]["targetsLeft"].get<int>(), 0);
  }
}

// A point far off the screen: the finger draws to the screen's edge, and no further.
TEST_F(PlayLevelTest, AStrokeFarOffTheScreenPlaysAsTheStrokeToTheScreensEdge) {
  // 1e10 still fits a float, so the request is accepted, unlike the 1e39 of the bad requests
  // below.
  const BinaryResult far =
      Play("--level 1 --stroke " + Write("far.json", "[[360, 830], [360, 1e10]]"));
  const BinaryResult edge =
      Play("--level 1 --stroke " + Write("edge.json", "[[360, 830], [360, 1280]]"));
  ASSERT_EQ(far.status, 0);
  ASSERT_EQ(far.lines.size(), 1u);
  ASSERT_EQ(edge.lines.size(), 1u);
  // Whole objects are compared, so ink, frames and hash must agree too, not just the verdict.
  EXPECT_EQ(far.lines[0], edge.lines[0]);
  // Without this the test could pass with both strokes rejected alike; from 830 to 1280 the stroke
  // is 450 long.
  EXPECT_NE(far.lines[0]["reason"], "stroke_too_short");
}

TEST_F(PlayLevelTest, ABadRequestPrintsNothingAndEndsWithStatusTwo) {
  const std::string bad = Write("bad.json", "[[1, 2],");
  const std::string one = Write("one.json", "[[1, 2]]");
  const std::string words = Write("words.json", R"([[1, 2], ["a", 3]])");
  // 1e39 is a finite double but lies above the largest float, about 3.4e38.
  const std::string huge = Write("huge.json", "[[360, 830], [360, 1e39]]");
  // The brackets all match, so only the depth is extreme: a parser that recurses once per level
  // could run out of stack here.
  const std::string deep =
      Write("deep.json", std::string(100'000, '[') + std::string(100'000, ']'));
  const std::string folder = h.dataDir().string();
  // After the stroke files come levels outside the table, a missing stroke, a level that is no
  // number and an unknown option.
  for (const std::string& args : std::vector<std::string>{
           "--level 1 --stroke " + bad, "--level 1 --stroke " + one, "--level 1 --stroke " + words,
           "--level 1 --stroke " + huge, "--level 1 --stroke /nonexistent/stroke.json",
           "--level 1 --stroke " + deep, "--level 1 --stroke " + folder, "--level 0 --stroke hint",
           "--level 999 --stroke hint", "--level 1", "--level x --stroke hint",
           "--level 1 --stroke hint --fast"}) {
    const BinaryResult r = Play(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.lines.empty()) << args;
  }
}

// A level table that does not load (truncated, missing, wrong types, an address to nowhere) is
// bad content: one line on stderr and status 1, like a bad start, never an abort.
TEST_F(PlayLevelTest, ALevelTableThatDoesNotLoadEndsWithStatusOne) {
  // The damage is done to a copy in the data directory, so the shipped content stays whole for the
  // other tests.
  const auto content = h.dataDir() / "content";
  const auto table = content / "levels" / "level_data.json";
  // The lambdas hold the two paths by reference and run only in the loop below, each on a fresh
  // copy.
  const std::vector<std::function<void()>> damage{
      [&] { std::filesystem::resize_file(table, std::filesystem::file_size(table) / 2); },
      [&] { std::filesystem::remove(table); },
      [&] { std::ofstream(table) << R"({"levelData": 5})"; },
      [&] {
        // The table itself stays intact in this case; only the address that leads to it is wrong.
        std::ofstream(content / "catalogue.d" / "level.json")
            << R"({"addresses": {"LevelData": "levels/nowhere.json"}})";
      },
  };
  for (size_t i = 0; i < damage.size(); ++i) {
    SCOPED_TRACE(i);
    // The old copy must go first, because a plain recursive copy reports an error on files that
    // already exist. On the first pass there is nothing to remove, which is no error.
    std::filesystem::remove_all(content);
    std::filesystem::copy(INKBLADE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    damage[i]();
    const BinaryResult r = Play("--level 1 --stroke hint --content " + content.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.lines.empty());
  }
}

#ifdef INKBLADE_HAVE_HTTPLIB
// The level's record reaches the telemetry server of the settings before the program ends.
TEST_F(PlayLevelTest, TheLevelRecordIsSentBeforeTheProgramEnds) {
  testing_support::TestHttpServer server;
  std::ifstream in(std::string(INKBLADE_CONTENT_DIR) + "/settings.json");
  auto settings = nlohmann::json::parse(in);
  // Only the address changes; the other settings stay as shipped.
  settings["telemetry_base_url"] = server.baseUrl();
  const std::string file = Write("settings.json", settings.dump());
  const BinaryResult r =
      Play("--level 1 --stroke stick --settings " + file + " --data-dir " + h.dataDir().string());
  ASSERT_EQ(r.status, 0);
  // Play returns after the program has ended, so the count is read once, with no waiting. The
  // assertion also guards the access to the first request below.
  ASSERT_EQ(server.requestCount(), 1u);
  const auto record = nlohmann::json::parse(server.requests()[0].body);
  // The record holds the level as a string, while the report line has it as a number.
  EXPECT_EQ(record["level"], "1");
  // The expected letter comes from the report of the same run, so the test holds whether the
  // stroke wins or loses.
  EXPECT_EQ(record["sueccessyn"], r.lines.at(0)["success"] == true ? "Y" : "N");
}
#endif

}  // namespace
