#pragma once

#include "platform/render/Screen.h"

namespace platform {

// Insets of a screen's unsafe edges (notch, rounded corners, home indicator), in the screen's
// pixels.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;

  constexpr bool operator==(const SafeInsets&) const = default;
};

// The game's frame for a window or device screen: the portrait reference of 720 x 1280 grown
// to the screen's proportions, so the picture fills the screen without bars: 720 pixels wide
// on a screen narrower than 9:16, 1280 high on a wider one. Proportions beyond kMinAspect
// (taller) and kMaxAspect (wider, for example a landscape desktop window) are held there, and
// the window shows bars beyond them. One frame pixel is one reference pixel of the layout.
struct FrameFit {
  int width = Screen::kReferenceWidth;
  int height = Screen::kReferenceHeight;
  // The safe area in frame pixels (x right, y up from the bottom-left).
  ScreenRect safeArea{0, 0, float(Screen::kReferenceWidth), float(Screen::kReferenceHeight)};

  // Width ÷ height limits of the frame.
  static constexpr float kMinAspect = 0.4f;
  static constexpr float kMaxAspect = 0.75f;

  // The frame for a screen of `screenWidth` x `screenHeight` pixels with `insets` (screen
  // pixels, scaled to the frame and clamped so some of the frame stays safe). A screen with no
  // size gives the reference frame.
  static FrameFit For(int screenWidth, int screenHeight, SafeInsets insets = {});
  // Sets Screen's size and safe area to this frame.
  void Apply() const;
};

}  // namespace platform
