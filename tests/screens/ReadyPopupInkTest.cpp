#include <gtest/gtest.h>

#include "screens/ReadyPopup.h"

namespace {

TEST(ReadyPopupInkTest, UseInkChargesOneUnitPer24AndReportsWhatWasPaid) {
  struct Case {
    const char* what;
    float inkLeft;
    float distance;
    float result;
    float inkAfter;
  };
  const Case cases[] = {
      {"a whole unit", 150, 24, 149, 149},
      {"part of a unit", 10, 6, 9.75f, 9.75f},
      {"a zero-length segment", 3, 0, 3, 3},
      {"leaves exactly 0", 2, 48, 0, 0},
      {"runs out inside: 24 of 60 unpaid", 1.5f, 60, -24, 0},
      {"nothing left", 0, 24, 0, 0},
  };
  for (const Case& c : cases) {
    ReadyPopup popup;
    popup.SetupInk(150);
    popup.TotalInk = c.inkLeft;
    EXPECT_FLOAT_EQ(popup.UseInk(c.distance), c.result) << c.what;
    EXPECT_FLOAT_EQ(popup.TotalInk, c.inkAfter) << c.what;
    EXPECT_FLOAT_EQ(popup.GetUsedInk(), 150 - c.inkAfter) << c.what;
  }
}

TEST(ReadyPopupInkTest, SetupInkRefillsAndTheWarningComesOncePerStroke) {
  ReadyPopup popup;
  popup.SetupInk(150);
  EXPECT_EQ(popup.TotalInk, 150);
  EXPECT_EQ(popup.StartInk, 150);
  EXPECT_EQ(popup.GetUsedInk(), 0);

  popup.UseInk(99 * 24);  // 51 left: above a third
  EXPECT_FALSE(popup.isGaugeWarning);
  popup.UseInk(1.5f * 24);  // 49.5 left: exactly 0.33
  EXPECT_TRUE(popup.isGaugeWarning);

  popup.SetupInk(150);
  EXPECT_FALSE(popup.isGaugeWarning);
  EXPECT_EQ(popup.GetUsedInk(), 0);
}

TEST(ReadyPopupInkTest, UsedInkIsMeasuredAgainstTheConfiguredBudget) {
  ReadyPopup popup;
  popup.InkSize = 50;
  popup.SetupInk(popup.InkSize);
  popup.UseInk(24 * 5);
  EXPECT_FLOAT_EQ(popup.GetUsedInk(), 5);
}

}  // namespace
