#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// Where a frame of a fixed size sits in a drawable area of any size: scaled by one factor to fit
// whole and centred, with bars on the two sides it does not fill (top and bottom for a wide
// area, left and right for a tall one). Coordinates have their origin at the top left.
struct Letterbox {
  // The picture's rectangle in the area's pixels.
  float x = 0, y = 0, width = 0, height = 0;
  float scale = 0;

  // The fit of a frameWidth x frameHeight frame into an areaWidth x areaHeight area; an empty
  // area or frame gives an empty picture.
  static Letterbox Fit(int frameWidth, int frameHeight, int areaWidth, int areaHeight);
  // An area pixel as a frame pixel (outside the frame over the bars).
  Vector2 AreaToFrame(Vector2 area) const;
  // A frame pixel as an area pixel.
  Vector2 FrameToArea(Vector2 frame) const;
};

}  // namespace platform
