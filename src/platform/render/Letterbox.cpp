/*
 * Computes a centred, uniformly scaled placement once in Fit, then converts points both ways with
 * the stored offset and scale.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>

namespace platform {

Letterbox Letterbox::Fit(int frameWidth, int frameHeight, int areaWidth, int areaHeight) {
  Letterbox box;
  if (frameWidth <= 0 || frameHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return box;
  // The tighter axis decides: 720 x 1280 in 1920 x 1080 gives 0.84375, a picture 607.5 wide and x
  // = 656.25.
  box.scale = std::min(static_cast<float>(areaWidth) / static_cast<float>(frameWidth),
                       static_cast<float>(areaHeight) / static_cast<float>(frameHeight));
  box.width = static_cast<float>(frameWidth) * box.scale;
  box.height = static_cast<float>(frameHeight) * box.scale;
  box.x = (static_cast<float>(areaWidth) - box.width) * 0.5f;
  box.y = (static_cast<float>(areaHeight) - box.height) * 0.5f;
  return box;
}

Vector2 Letterbox::AreaToFrame(Vector2 area) const {
  // An empty fit has scale 0; returning the point unchanged avoids dividing by it.
  if (scale <= 0) return area;
  return {(area.x - x) / scale, (area.y - y) / scale};
}

Vector2 Letterbox::FrameToArea(Vector2 frame) const {
  return {x + frame.x * scale, y + frame.y * scale};
}

}  // namespace platform
