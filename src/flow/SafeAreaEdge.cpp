/*
 * Compares the screen's safe area and size with the last fitted values each frame and moves the
 * bar's anchors only when one of them differs.
 */
#include "flow/SafeAreaEdge.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_COMPONENT(SafeAreaEdge);

void SafeAreaEdge::OnEnable() { Fit(); }

void SafeAreaEdge::Update() {
  if (!(platform::Screen::safeArea() == fitted_) || platform::Screen::width() != fittedWidth_ ||
      platform::Screen::height() != fittedHeight_)
    Fit();
}

void SafeAreaEdge::Fit() {
  if (!bar) bar = gameObject().GetComponent<platform::RectTransform>();
  // Recorded before the rectangle is checked, so an object without one is not refitted every
  // frame.
  fitted_ = platform::Screen::safeArea();
  fittedWidth_ = platform::Screen::width();
  fittedHeight_ = platform::Screen::height();
  auto* rect = bar.get();
  if (!rect) return;
  const float w = static_cast<float>(fittedWidth_), h = static_cast<float>(fittedHeight_);
  // Anchors are fractions of the screen: with height 2000 and a safe area from 100 to 1900, the
  // bottom edge gives 0.05 and the top 0.95.
  const float y = (top ? fitted_.y + fitted_.height : fitted_.y) / h;
  rect->SetAnchors({fitted_.x / w, y}, {(fitted_.x + fitted_.width) / w, y});
  rect->ApplyLayout();
}
