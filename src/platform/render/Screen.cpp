#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {
void ResetScreen() { Screen::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetScreen);

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Screen::SetSafeArea(ScreenRect area) {
  safeArea_ = area;
  hasSafeArea_ = true;
}

namespace {

// Screen pixels per reference unit: the reference canvas keeps 720 units across a screen
// narrower than 9:16 and 1280 units up a wider one (a fitted frame has one pixel per unit).
float PixelsPerUnit() {
  const float w = float(Screen::width()), h = float(Screen::height());
  const float referenceAspect = float(Screen::kReferenceWidth) / float(Screen::kReferenceHeight);
  return w / h > referenceAspect ? h / Screen::kReferenceHeight : w / Screen::kReferenceWidth;
}

}  // namespace

Vector2 Screen::ReferenceToScreen(Vector2 reference) {
  const float s = PixelsPerUnit();
  return {reference.x * s, float(height_) - reference.y * s};
}

Vector2 Screen::ScreenToReference(Vector2 screen) {
  const float s = PixelsPerUnit();
  return {screen.x / s, (float(height_) - screen.y) / s};
}

void Screen::Reset() {
  width_ = kReferenceWidth;
  height_ = kReferenceHeight;
  hasSafeArea_ = false;
  safeArea_ = {};
}

}  // namespace platform
