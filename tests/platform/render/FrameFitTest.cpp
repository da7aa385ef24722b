/*
 * Checks the frame size chosen for a screen and the conversion of screen insets into a safe area.
 * The chosen frame is then fitted by Letterbox, and bars may remain only where the frame's shape
 * was held at a limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/FrameFit.h"
#include "platform/render/Letterbox.h"

namespace {

TEST(FrameFitTest, TheReferenceGrowsToTheScreensShapeWithinLimits) {
  struct Case {
    int w, h;
    int frameW, frameH;
    bool bars;
  } cases[] = {
      {720, 1280, 720, 1280, false},  {1080, 2340, 720, 1560, false},  // 9:19.5
      {1536, 2048, 960, 1280, false},                                  // 3:4
      {1280, 720, 960, 1280, true},                                    // landscape: held at 3:4
      {400, 2000, 720, 1800, true},  // taller than 2:5: held there
      {0, 0, 720, 1280, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto fit = platform::FrameFit::For(c.w, c.h);
    EXPECT_EQ(fit.width, c.frameW);
    EXPECT_EQ(fit.height, c.frameH);
    if (c.w <= 0) continue;
    const auto box = platform::Letterbox::Fit(fit.width, fit.height, c.w, c.h);
    // An offset of up to one pixel is accepted as rounding. For 1280 x 720 the 960 x 1280 frame is
    // drawn 540 wide, so x is 370.
    EXPECT_EQ(box.x > 1 || box.y > 1, c.bars);
  }
}

TEST(FrameFitTest, InsetsInScreenPixelsBecomeTheSafeAreaInFramePixels) {
  // 1080 x 2340 is shown as 720 x 1560: two thirds.
  auto fit = platform::FrameFit::For(1080, 2340, {30, 132, 0, 102});
  EXPECT_FLOAT_EQ(fit.safeArea.x, 20);
  // y comes from the bottom inset, 102 * 2 / 3 = 68, so the area is measured from the bottom edge;
  // the top inset of 132 becomes 88.
  EXPECT_FLOAT_EQ(fit.safeArea.y, 68);
  EXPECT_FLOAT_EQ(fit.safeArea.width, 700);
  EXPECT_FLOAT_EQ(fit.safeArea.height, 1560 - 88 - 68);
  // Insets that would leave nothing are cut down to 40 % of the frame.
  fit = platform::FrameFit::For(720, 1280, {0, 2000, 0, 2000});
  EXPECT_FLOAT_EQ(fit.safeArea.height, 1280 * 0.6f);
  EXPECT_FLOAT_EQ(fit.safeArea.y, 1280 * 0.2f);
}

}  // namespace
