/*
 * Tests how command-line arguments become a request to play one level with a given stroke. The
 * stroke is a named kind or the path of a JSON file of points, so some tests first write files
 * into the harness's data directory and pass their paths to Parse. Accepted input is compared
 * field by field; refused input must leave a message in `error`.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/PlayLevelRequest.h"
#include "support/Harness.h"

namespace {

using app::Autoplay;
using app::PlayLevelRequest;

TEST(PlayLevelRequestTest, ReadsTheLevelFromOneAndTheStrokeKind) {
  std::string error;
  auto hint = PlayLevelRequest::Parse({"--level", "3", "--stroke", "hint"}, error);
  ASSERT_TRUE(hint) << error;
  // Levels are typed from 1 and stored from 0, so 3 becomes 2.
  EXPECT_EQ(hint->level, 2);
  EXPECT_EQ(hint->stroke, Autoplay::Stroke::Hint);
  // The options come in the opposite order here, and the result must not depend on it.
  auto stick = PlayLevelRequest::Parse({"--stroke", "stick", "--level", "1"}, error);
  ASSERT_TRUE(stick) << error;
  EXPECT_EQ(stick->level, 0);
  EXPECT_EQ(stick->stroke, Autoplay::Stroke::Stick);
}

TEST(PlayLevelRequestTest, AStrokeFileGivesItsPointsInOrder) {
  testing_support::Harness h;
  const auto file = (h.dataDir() / "s.json").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before Parse
  // opens the file.
  std::ofstream(file) << "[[360, 900], [360.5, 700], [400, 500]]";
  std::string error;
  auto r = PlayLevelRequest::Parse({"--level", "1", "--stroke", file}, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->stroke, Autoplay::Stroke::Points);
  ASSERT_EQ(r->points.size(), 3u);
  EXPECT_FLOAT_EQ(r->points[1].x, 360.5f);
  EXPECT_FLOAT_EQ(r->points[2].y, 500.0f);
}

TEST(PlayLevelRequestTest, BadArgumentsAndFilesAreRefusedWithAReason) {
  testing_support::Harness h;
  // Returns the path, so a case can create its file in the middle of its own argument list.
  auto write = [&](const char* name, const char* text) {
    const auto file = (h.dataDir() / name).string();
    std::ofstream(file) << text;
    return file;
  };
  // The first two rows each leave out one required option. Among the files, a.json is not a list,
  // b.json has a point with one coordinate, c.json a single point, and d.json lacks its closing
  // bracket.
  const std::vector<std::vector<std::string>> cases = {
      {"--level", "1"},
      {"--stroke", "hint"},
      {"--level", "0", "--stroke", "hint"},
      {"--level", "-2", "--stroke", "hint"},
      {"--level", "2x", "--stroke", "hint"},
      {"--level"},
      {"--level", "1", "--stroke", "hint", "--speed", "2"},
      {"--level", "1", "--stroke", write("a.json", "{\"x\": 1}")},
      {"--level", "1", "--stroke", write("b.json", "[[1, 2], [3]]")},
      {"--level", "1", "--stroke", write("c.json", "[[1, 2]]")},
      {"--level", "1", "--stroke", write("d.json", "[[1, 2], [3, 4]")},
      {"--level", "1", "--stroke", (h.dataDir() / "missing.json").string()},
      // Beyond the float range (1e39 would become infinity).
      {"--level", "1", "--stroke", write("e.json", "[[360, 830], [360, 1e39]]")},
      {"--level", "1", "--stroke", write("f.json", "[[-1e39, 830], [360, 830]]")},
  };
  for (const auto& args : cases) {
    // Declared inside the loop, so each case has to supply its own message.
    std::string error;
    EXPECT_FALSE(PlayLevelRequest::Parse(args, error)) << args.back();
    EXPECT_FALSE(error.empty()) << args.back();
  }
}

}  // namespace
