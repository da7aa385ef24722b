// The attempt-record file: written and read back exactly (points to the last bit), and every
// kind of bad file turned away with a reason instead of a crash or a half-read record.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AttemptRecord.h"

namespace {

using app::AttemptRecord;
using nlohmann::json;

// A valid record that the tests below write out or damage. The points include values a rounding
// writer would lose: with six decimals, 1e-7f would become 0.
AttemptRecord Sample() {
  AttemptRecord r;
  r.seq = 7;
  r.level = 4;
  r.content = "0123456789abcdef";
  r.points = {{360.123456f, 830.5f}, {1e-7f, 1279.99994f}, {-3.25f, 0.1f}};
  r.success = true;
  r.reason = "win";
  r.stars = 2;
  r.hash = "fedcba9876543210";
  return r;
}

TEST(AttemptRecordTest, WritesAndReadsBackExactly) {
  const AttemptRecord r = Sample();
  std::string error;
  const auto back = AttemptRecord::Parse(r.ToJson(), error);
  // Stops the test on a failed parse, since the checks below dereference the result.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seq, 7);
  EXPECT_EQ(back->level, 4);
  EXPECT_EQ(back->content, r.content);
  EXPECT_EQ(back->hash, r.hash);
  EXPECT_TRUE(back->success);
  EXPECT_EQ(back->reason, "win");
  EXPECT_EQ(back->stars, 2);
  // Must hold before the loop, which indexes both lists by the same `i`.
  ASSERT_EQ(back->points.size(), r.points.size());
  for (size_t i = 0; i < r.points.size(); ++i) {
    // Exact equality is intended; EXPECT_FLOAT_EQ would let a difference of a few units in the
    // last place through.
    EXPECT_EQ(back->points[i].x, r.points[i].x) << i;
    EXPECT_EQ(back->points[i].y, r.points[i].y) << i;
  }
  // In memory the level counts from 0, so the sample's 4 appears in the text as 5.
  EXPECT_NE(r.ToJson().find("\"level\":5"), std::string::npos) << "levels are written from 1";
}

// Starts from a good file and damages it in one way per case, so that the reason given can be tied
// to that damage.
TEST(AttemptRecordTest, TurnsAwayBadFilesWithAReason) {
  const std::string good = Sample().ToJson();
  // Replaces the first occurrence of `from`. A search text that is not found fails the test here,
  // rather than passing the undamaged file on as a bad one.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // Changes the parsed document instead of its text, for damage to the points, whose written
  // digits would be awkward to search for.
  auto edit = [&](const std::function<void(json&)>& change) {
    json doc = json::parse(good);
    change(doc);
    return doc.dump();
  };
  // Built by hand with its other fields filled in, so that the number of points is what gets it
  // refused.
  std::string manyPoints = R"({"format":"inkblade-attempt","version":1,"seq":0,"level":1,)"
                           R"("content":"0123456789abcdef","points":[)";
  // The `<=` makes this kMaxPoints + 1 points, one more than the limit.
  for (size_t i = 0; i <= AttemptRecord::kMaxPoints; ++i) manyPoints += (i ? ",[1,2]" : "[1,2]");
  manyPoints += R"(],"success":false,"reason":"killed","stars":0,"hash":"0123456789abcdef"})";
  const struct {
    const char* what;
    std::string text;
    // A fragment the error must contain, not the whole message.
    const char* reason;
  } cases[] = {
      {"empty", "", "record"},
      {"not JSON", "{\"format\":", "record"},
      {"an array", "[1, 2]", "not a JSON object"},
      {"another format", with("inkblade-attempt", "inkblade-save"), "not an attempt record"},
      {"a later version", with("\"version\":1", "\"version\":2"), "version"},
      {"level 0", with("\"level\":5", "\"level\":0"), "level"},
      {"a level in words", with("\"level\":5", "\"level\":\"5\""), "level"},
      {"four stars", with("\"stars\":2", "\"stars\":4"), "stars"},
      {"a short hash", with("fedcba9876543210", "fedcba98"), "hash"},
      {"upper-case content", with("0123456789abcdef", "0123456789ABCDEF"), "content"},
      {"an unknown verdict", with("\"win\"", "\"draw\""), "reason"},
      {"a loss called a win", with("\"success\":true", "\"success\":false"), "disagree"},
      {"one point", edit([](json& d) {
         // The explicit array keeps the nesting: the result is [[1,2]], a list holding one point.
         d["points"] = json::array({{1, 2}});
       }),
       "points"},
      {"a point of three", edit([](json& d) {
         // Index 2 is the last of the sample's three points, and the expected reason "point 2"
         // counts from 0 as well.
         d["points"][2] = {1, 2, 3};
       }),
       "point 2"},
      {"a point in words", edit([](json& d) { d["points"][1][0] = "x"; }), "point 1"},
      {"a point off any screen", edit([](json& d) { d["points"][2][0] = 1e30; }), "point 2"},
      {"a missing hash", with(",\"hash\":\"fedcba9876543210\"", ""), "hash"},
      {"too many points", manyPoints, "points"},
      {"too large", std::string(AttemptRecord::kMaxFileBytes + 1, ' '), "larger"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(AttemptRecord::Parse(c.text, error)) << c.what;
    // Being refused is not enough: the message has to name this case's own fault, or a different
    // check may have caught it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
