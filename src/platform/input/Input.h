#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace platform {

// The input queue and the state the game polls. Backends (and tests) enqueue events at any
// time; at the start of each frame the queue becomes that frame's events, the polled state is
// updated, focus changes pause or resume the application and the UI event system dispatches
// the pointer events. One finger is the left mouse button.
class Input {
 public:
  static void Enqueue(const InputEvent& event);
  // Shorthands for tests and scripted input; positions are screen pixels, y up.
  static void PointerDown(Vector2 position, int pointerId = -1);
  static void PointerMove(Vector2 position, int pointerId = -1);
  static void PointerUp(Vector2 position, int pointerId = -1);
  static void Tap(Vector2 position);
  static void PressKey(KeyCode key);
  static void PressBack() { PressKey(KeyCode::Escape); }

  // The last position of the primary pointer (the mouse or the first finger).
  static Vector2 mousePosition() { return mousePosition_; }
  // Button 0: the left mouse button or any finger.
  static bool GetMouseButton(int button) { return button == 0 && primaryDown_; }
  static bool GetMouseButtonDown(int button) { return button == 0 && primaryPressed_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && primaryReleased_; }
  static int touchCount() { return static_cast<int>(fingers_.size()); }
  // True during the frame in which the key went down.
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);

  // The events that arrived for this frame, in order.
  static const std::vector<InputEvent>& frameEvents() { return frame_; }
  // Moves the queue into this frame's events and updates the polled state (the frame loop).
  static void BeginFrame();
  static void Reset();

 private:
  static inline std::vector<InputEvent> queue_;
  static inline std::vector<InputEvent> frame_;
  static inline std::vector<int> fingers_;
  static inline std::vector<KeyCode> keysDown_, keysHeld_;
  static inline Vector2 mousePosition_;
  static inline bool mouseDown_ = false, primaryDown_ = false, primaryPressed_ = false,
                     primaryReleased_ = false;
};

}  // namespace platform
