#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

namespace platform {

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  KeyDown,
  KeyUp,
  FocusLost,
  FocusGained,
  Quit
};

// One event from a backend (or a test), queued until the start of the next frame.
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  // -1 for the mouse, 0, 1, … for fingers (the first finger is the primary pointer).
  int pointerId = -1;
  // Screen pixels, y up from the bottom-left.
  Vector2 position;
  KeyCode key = KeyCode::None;
  bool isTouch = false;
};

}  // namespace platform
