/*
 * Fits a UI root to the safe area on enabling, then compares the safe area and screen size each
 * frame and refits only on a difference. CameraFix computes the anchors.
 */
#include "flow/SafeAreafix.h"

#include "flow/CameraFix.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_COMPONENT(SafeAreafix);

void SafeAreafix::OnEnable() { Fit(); }

void SafeAreafix::Update() {
  if (!(platform::Screen::safeArea() == fitted_) || platform::Screen::width() != fittedWidth_ ||
      platform::Screen::height() != fittedHeight_)
    Fit();
}

void SafeAreafix::Fit() {
  if (!rootCanvas) rootCanvas = gameObject().GetComponent<platform::RectTransform>();
  // The values are stored even when no rectangle is found; Update then waits for the next change
  // instead of calling Fit every frame.
  fitted_ = platform::Screen::safeArea();
  fittedWidth_ = platform::Screen::width();
  fittedHeight_ = platform::Screen::height();
  if (auto* rect = rootCanvas.get()) {
    CameraFix::AnchorToSafeArea(*rect);
    rect->ApplyLayout();
  }
}
