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

void Screen::Reset() {
  width_ = kReferenceWidth;
  height_ = kReferenceHeight;
  hasSafeArea_ = false;
  safeArea_ = {};
}

}  // namespace platform
