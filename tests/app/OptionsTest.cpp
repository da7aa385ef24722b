// Command-line options of the presentation layer.

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Covers options that take a value beside a plain flag, and an option whose value is absent.
TEST(OptionsTest, SceneAndScreenshotTakeValues) {
  std::string error;
  const char* ok[] = {"inkblade",     "--scene",    "demo_render",
                      "--screenshot", "/tmp/a.png", "--headless"};
  // The count includes the program name, as in main: six entries, five of them after the name.
  auto o = app::Options::Parse(6, ok, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->scene, "demo_render");
  EXPECT_EQ(o->screenshot, "/tmp/a.png");
  EXPECT_TRUE(o->headless);
  const char* missing[] = {"inkblade", "--screenshot"};
  // Here the arguments end right after `--screenshot`, so there is nothing to take as its value.
  EXPECT_FALSE(app::Options::Parse(2, missing, error));
  EXPECT_NE(error.find("--screenshot"), std::string::npos);
  EXPECT_NE(app::Options::Usage().find("--screenshot FILE"), std::string::npos);
}

// Ranges are typed from 1 and stored from 0: "1-20" becomes 0 to 19, and a single "3" becomes 2 to
// 2. Zero, reversed ends, a missing end and trailing text are refused.
TEST(OptionsTest, LevelsCountFromOneAndMustBeARange) {
  const struct {
    const char* text;
    std::optional<int> first, last;  // zero-based; none for a refused value
  } cases[] = {{"1-20", 0, 19}, {"3", 2, 2},    {"5-5", 4, 4},  {"0-3", {}, {}}, {"4-2", {}, {}},
               {"a-b", {}, {}}, {"1-", {}, {}}, {"-3", {}, {}}, {"", {}, {}},    {"2-3x", {}, {}}};
  for (auto& c : cases) {
    std::string error;
    const char* argv[] = {"inkblade", "--autoplay", "--levels", c.text};
    auto o = app::Options::Parse(4, argv, error);
    // Checks both directions at once: an empty `first` in the table means the parse has to fail.
    ASSERT_EQ(o.has_value(), c.first.has_value()) << c.text << ": " << error;
    if (!o) {
      // The message must name the option, so that the user can tell which argument was wrong.
      EXPECT_NE(error.find("--levels"), std::string::npos);
      continue;
    }
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->firstLevel, c.first) << c.text;
    EXPECT_EQ(o->lastLevel, c.last) << c.text;
  }
}

TEST(OptionsTest, TheWindowSizeIsWidthByHeightInPixels) {
  const struct {
    const char* text;
    // Zero can stand for a refusal because a zero size is itself refused, as "0x720" shows.
    int width, height;  // 0 for a refused value
  } cases[] = {{"1280x720", 1280, 720}, {"720x1280", 720, 1280}, {"1x1", 1, 1},  {"0x720", 0, 0},
               {"1280", 0, 0},          {"1280x", 0, 0},         {"x720", 0, 0}, {"-5x5", 0, 0},
               {"99999x720", 0, 0},     {"12x34x56", 0, 0}};
  for (auto& c : cases) {
    std::string error;
    const char* argv[] = {"inkblade", "--window", c.text};
    auto o = app::Options::Parse(3, argv, error);
    // A positive expected width marks an accepted size; an unexpected result ends the test before
    // `o` is dereferenced.
    ASSERT_EQ(o.has_value(), c.width > 0) << c.text << ": " << error;
    if (!o) {
      EXPECT_NE(error.find("--window"), std::string::npos);
      continue;
    }
    EXPECT_EQ(o->windowWidth, c.width) << c.text;
    EXPECT_EQ(o->windowHeight, c.height) << c.text;
  }
}

// Dates must exist and follow one fixed form. 2028 is a leap year, so its 29 February is accepted
// and that of 2027 is not. Hour 24, minute 60, added seconds and a space instead of the T are
// refused; "+026" has the right length but a sign in place of a digit.
TEST(OptionsTest, TheGameClockStartsAtARealLocalDateAndTime) {
  using platform::DateTime;
  const struct {
    const char* text;
    std::optional<DateTime> now;  // none for a refused value
  } cases[] = {{"2026-12-24T10:00", DateTime::FromCivil(2026, 12, 24, 10, 0)},
               {"2028-02-29T23:59", DateTime::FromCivil(2028, 2, 29, 23, 59)},
               {"2026-01-01T00:00", DateTime::FromCivil(2026, 1, 1, 0, 0)},
               {"2027-02-29T10:00", {}},
               {"2026-04-31T10:00", {}},
               {"2026-13-01T10:00", {}},
               {"2026-12-24T24:00", {}},
               {"2026-12-24T10:60", {}},
               {"2026-12-24 10:00", {}},
               {"2026-12-24T10:00:00", {}},
               {"2026-12-24", {}},
               {"+026-12-24T10:00", {}}};
  for (auto& c : cases) {
    std::string error;
    const char* argv[] = {"inkblade", "--now", c.text};
    auto o = app::Options::Parse(3, argv, error);
    // An empty `now` in the table means the text has to be refused.
    ASSERT_EQ(o.has_value(), c.now.has_value()) << c.text << ": " << error;
    if (!o) {
      EXPECT_NE(error.find("--now"), std::string::npos);
      continue;
    }
    EXPECT_EQ(o->now, c.now) << c.text;
  }
}

}  // namespace
