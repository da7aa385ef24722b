#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "support/Harness.h"

namespace testing_support {

// Drives the real UI the way a player does: taps objects by their path, draws strokes as
// finger events, presses back. Each action runs the frames it needs.
class UIDriver {
 public:
  explicit UIDriver(Harness& harness) : h_(harness) {}

  // The screen point at the centre of the UI object at `path` (from a root, "Canvas/Popup/Btn");
  // fails the test and returns (−1, −1) when there is no such object or it has no rectangle.
  platform::Vector2 ScreenPointOf(std::string_view path) const;
  // A finger down and up on the object's centre, then one frame.
  bool Tap(std::string_view path);
  void TapAt(platform::Vector2 screen);
  // One finger down at the first point, moved through the others one frame apart, lifted at
  // the last; then one frame.
  void Stroke(const std::vector<platform::Vector2>& screenPoints);
  void PressBack();

 private:
  Harness& h_;
};

}  // namespace testing_support
