/*
 * Turns object paths and screen points into platform input events, running harness frames so the
 * scene can react to them. A path resolves to the centre of its active object's rectangle, and a
 * failed lookup is recorded as a test failure without stopping the test.
 */
#include "support/UIDriver.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

platform::Vector2 UIDriver::ScreenPointOf(std::string_view path) const {
  platform::GameObject* object = h_.scene().FindPath(path, false);
  if (!object) {
    ADD_FAILURE() << "no active object at " << path;
    return {-1, -1};
  }
  auto* rect = object->GetComponent<platform::RectTransform>();
  if (!rect) {
    ADD_FAILURE() << path << " has no RectTransform";
    return {-1, -1};
  }
  return platform::RectTransform::ScreenCenter(*rect);
}

bool UIDriver::Tap(std::string_view path) {
  const platform::Vector2 p = ScreenPointOf(path);
  // A negative x is how ScreenPointOf marks a failed lookup; no input is sent then.
  if (p.x < 0) return false;
  TapAt(p);
  return true;
}

void UIDriver::TapAt(platform::Vector2 screen) {
  platform::Input::Tap(screen);
  h_.RunFrame();
}

void UIDriver::Stroke(const std::vector<platform::Vector2>& screenPoints) {
  if (screenPoints.empty()) return;
  platform::Input::PointerDown(screenPoints.front(), 0);
  h_.RunFrame();
  for (size_t i = 1; i < screenPoints.size(); ++i) {
    platform::Input::PointerMove(screenPoints[i], 0);
    h_.RunFrame();
  }
  // Lifting repeats the last point, so three points take four frames: down, two moves, up.
  platform::Input::PointerUp(screenPoints.back(), 0);
  h_.RunFrame();
}

void UIDriver::PressBack() {
  platform::Input::PressBack();
  h_.RunFrame();
}

}  // namespace testing_support
