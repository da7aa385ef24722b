// The portrait frame in a window of any size: whole, centred, one scale, and pointer positions
// mapped back onto the same frame pixels.

#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace {

using platform::Letterbox;
using platform::Vector2;

struct FitCase {
  int areaW, areaH;
  float x, y, width, height;
};

TEST(LetterboxTest, ThePortraitFrameFitsWholeAndCentredInEveryWindowShape) {
  const FitCase cases[] = {
      {720, 1280, 0, 0, 720, 1280},      // the reference size: no bars
      {1080, 1920, 0, 0, 1080, 1920},    // a larger portrait screen: scaled up, no bars
      {1280, 720, 437.5f, 0, 405, 720},  // landscape: bars left and right
      {720, 1600, 0, 160, 720, 1280},    // a taller phone: bars above and below
      {414, 736, 0, 0, 414, 736},        // a shrunken window of the same shape
      {2000, 1280, 640, 0, 720, 1280},   // a wide window as high as the frame
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.areaW) + "x" + std::to_string(c.areaH));
    const Letterbox box = Letterbox::Fit(720, 1280, c.areaW, c.areaH);
    EXPECT_FLOAT_EQ(box.x, c.x);
    EXPECT_FLOAT_EQ(box.y, c.y);
    EXPECT_FLOAT_EQ(box.width, c.width);
    EXPECT_FLOAT_EQ(box.height, c.height);
    // Nothing of the frame is cut off, and its shape is kept.
    EXPECT_LE(box.x + box.width, c.areaW + 0.01f);
    EXPECT_LE(box.y + box.height, c.areaH + 0.01f);
    EXPECT_NEAR(box.width / box.height, 720.0f / 1280.0f, 1e-4f);
  }
}

TEST(LetterboxTest, AreaPixelsMapBackOntoTheFramePixelsDrawnThere) {
  const Letterbox box = Letterbox::Fit(720, 1280, 1280, 720);
  // The picture's corners and centre are the frame's.
  const Vector2 topLeft = box.AreaToFrame({437.5f, 0});
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 0);
  const Vector2 centre = box.AreaToFrame({640, 360});
  EXPECT_FLOAT_EQ(centre.x, 360);
  EXPECT_FLOAT_EQ(centre.y, 640);
  const Vector2 bottomRight = box.AreaToFrame({842.5f, 720});
  EXPECT_FLOAT_EQ(bottomRight.x, 720);
  EXPECT_FLOAT_EQ(bottomRight.y, 1280);
  // A point on a bar lies outside the frame, so nothing in the game is hit there.
  EXPECT_LT(box.AreaToFrame({100, 360}).x, 0);
  // The two mappings undo each other.
  const Vector2 back = box.FrameToArea(box.AreaToFrame({700, 123}));
  EXPECT_FLOAT_EQ(back.x, 700);
  EXPECT_FLOAT_EQ(back.y, 123);
}

TEST(LetterboxTest, AnEmptyAreaGivesAnEmptyPicture) {
  const Letterbox box = Letterbox::Fit(720, 1280, 0, 0);
  EXPECT_EQ(box.width, 0);
  EXPECT_EQ(box.height, 0);
  EXPECT_EQ(box.scale, 0);
}

}  // namespace
