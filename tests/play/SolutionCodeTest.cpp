// Solution codes: a stroke comes back simplified onto the half-pixel grid, the code is short and
// URL-safe, and texts that are not whole, unaltered codes are refused with a reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/SolutionCode.h"

namespace {

using platform::Vector2;

TEST(SolutionCodeTest, AStrokeComesBackSimplifiedOntoTheGrid) {
  // A straight run of samples (only its ends are needed), then a corner and a point off the grid.
  std::vector<Vector2> stroke;
  for (int i = 0; i <= 40; ++i) stroke.emplace_back(360.0f, 1000.0f - 8.0f * i);
  stroke.emplace_back(500.3f, 679.9f);
  const std::string code = SolutionCode::Encode(6, stroke);
  EXPECT_LT(code.size(), 24u) << code;
  EXPECT_EQ(
      code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
      std::string::npos)
      << code;
  std::string error;
  const auto back = SolutionCode::Decode("  " + code + "\n", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->level, 6);
  const std::vector<Vector2> expected = {{360, 1000}, {360, 680}, {500.5f, 680}};
  ASSERT_EQ(back->points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(back->points[i].x, expected[i].x) << i;
    EXPECT_EQ(back->points[i].y, expected[i].y) << i;
  }
}

TEST(SolutionCodeTest, RefusesWhatIsNotAWholeUnalteredCode) {
  const std::string good = SolutionCode::Encode(0, {{100, 200}, {300, 400}, {120, 900}});
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"nothing", "   ", "empty"},
      {"a character no code has", good.substr(0, 4) + "+" + good.substr(5), "character"},
      {"cut short", good.substr(0, good.size() - 3), "check"},
      {"one character too many", good + "A", good.size() % 4 == 0 ? "too many" : "check"},
      {"too long", std::string(SolutionCode::kMaxLength + 1, 'A'), "too long"},
      {"a code of another version", SolutionCode::Encode(0, {{1, 2}, {3, 4}}).replace(0, 1, "B"),
       "check"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SolutionCode::Decode(c.text, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
