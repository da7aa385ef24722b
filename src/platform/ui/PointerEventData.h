#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace platform {

// What a pointer handler learns about the event: the pointer, where it is on the screen
// (pixels, y up), where it went down, and the objects it is over and pressed.
struct PointerEventData {
  // -1 for the mouse, 0, 1, … for fingers.
  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  // The object under the pointer (the hit graphic's object).
  Ref<GameObject> pointerCurrentRaycast;
  // The object that received the pointer down.
  Ref<GameObject> pointerPress;
  // The object the pointer entered last.
  Ref<GameObject> pointerEnter;
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler may set it; the dispatch does not depend on it.
  bool used = false;
};

}  // namespace platform
