/*
 * Sizes the game's frame for a screen and hands the result to Screen. For only computes: it picks
 * the frame's width and height from the clamped screen proportions, then places the safe area
 * inside that frame. Nothing global changes until Apply is called on the returned value.
 */
#include "platform/render/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

FrameFit FrameFit::For(int screenWidth, int screenHeight, SafeInsets insets) {
  FrameFit fit;
  if (screenWidth <= 0 || screenHeight <= 0) return fit;
  const float referenceAspect =
      static_cast<float>(Screen::kReferenceWidth) / static_cast<float>(Screen::kReferenceHeight);
  const float aspect = std::clamp(
      static_cast<float>(screenWidth) / static_cast<float>(screenHeight), kMinAspect, kMaxAspect);
  if (aspect < referenceAspect) {
    fit.width = Screen::kReferenceWidth;
    // The width is pinned and the height grows: 1080 x 2400 has an aspect of 0.45, so the frame is
    // 720 x 1600.
    fit.height = static_cast<int>(std::lround(Screen::kReferenceWidth / aspect));
  } else {
    fit.height = Screen::kReferenceHeight;
    fit.width = static_cast<int>(std::lround(Screen::kReferenceHeight * aspect));
  }
  // Screen pixels to frame pixels: the frame is scaled to fit the screen whole.
  const float scale = std::min(static_cast<float>(fit.width) / static_cast<float>(screenWidth),
                               static_cast<float>(fit.height) / static_cast<float>(screenHeight));
  const float w = static_cast<float>(fit.width), h = static_cast<float>(fit.height);
  // At most 40 % of the frame on each axis is given to insets.
  const auto clampPair = [](float a, float b, float limit) {
    a = std::max(0.0f, a);
    b = std::max(0.0f, b);
    // Shrinking both by one factor keeps their ratio: 300 and 276 against a limit of 288 become
    // 150 and 138.
    if (a + b > limit && a + b > 0) {
      const float k = limit / (a + b);
      a *= k;
      b *= k;
    }
    return std::pair{a, b};
  };
  const auto [left, right] = clampPair(insets.left * scale, insets.right * scale, w * 0.4f);
  const auto [top, bottom] = clampPair(insets.top * scale, insets.bottom * scale, h * 0.4f);
  // The rectangle starts at the bottom-left, so its y is the bottom inset.
  fit.safeArea = {left, bottom, w - left - right, h - top - bottom};
  return fit;
}

void FrameFit::Apply() const {
  Screen::SetSize(width, height);
  Screen::SetSafeArea(safeArea);
}

}  // namespace platform
