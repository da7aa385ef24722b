#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// A rectangle in pixels, x to the right and y up from the bottom-left corner of the screen.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr bool operator==(const ScreenRect&) const = default;
  bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
};

// The size of the game's screen in pixels and its safe area. The window backend sets them;
// headless runs keep the portrait reference of 720 x 1280 unless a test or option changes it.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // The part of the screen free of notches and rounded corners; the whole screen by default.
  static ScreenRect safeArea() {
    return hasSafeArea_ ? safeArea_ : ScreenRect{0, 0, float(width_), float(height_)};
  }

  static void SetSize(int width, int height);
  static void SetSafeArea(ScreenRect area);

  static constexpr int kReferenceWidth = 720;
  static constexpr int kReferenceHeight = 1280;

  // Reference coordinates (canvas units from the top-left, y down: 720 x 1280 on the reference
  // screen, 720 wide and taller on a tall one, 1280 high and wider on a wide one) to screen
  // pixels (y up) and back.
  static Vector2 ReferenceToScreen(Vector2 reference);
  static Vector2 ScreenToReference(Vector2 screen);

  static void Reset();

 private:
  static inline int width_ = kReferenceWidth;
  static inline int height_ = kReferenceHeight;
  static inline bool hasSafeArea_ = false;
  static inline ScreenRect safeArea_;
};

}  // namespace platform
