/*
 * Collects input events in a static queue and replays them once per frame into the state the game
 * polls. The frame-start system calls BeginFrame, then acts on the focus and quit events of the
 * same list. Events queued after that wait for the next frame, so the polled state stays steady
 * within a frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"

namespace platform {

namespace {

void ResetInput() { Input::Reset(); }

// Turns the queue into the frame's events first thing in every frame.
class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine) : engine_(engine) {}
  void OnFrameStart() override {
    // Must come first: it fills the list walked below. An Enqueue made during the walk goes to
    // queue_, not to this list.
    Input::BeginFrame();
    for (const auto& e : Input::frameEvents()) {
      if (e.type == InputEventType::FocusLost) engine_.SetApplicationPaused(true);
      if (e.type == InputEventType::FocusGained) engine_.SetApplicationPaused(false);
      if (e.type == InputEventType::Quit) engine_.Quit();
    }
  }

 private:
  Engine& engine_;
};

[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    5, [](Engine& engine) { return std::make_unique<InputSystem>(engine); });

}  // namespace

PLATFORM_STATIC_RESET(ResetInput);

void Input::Enqueue(const InputEvent& event) { queue_.push_back(event); }

void Input::PointerDown(Vector2 position, int pointerId) {
  Enqueue({InputEventType::PointerDown, pointerId, position, KeyCode::None, pointerId >= 0});
}

void Input::PointerMove(Vector2 position, int pointerId) {
  Enqueue({InputEventType::PointerMove, pointerId, position, KeyCode::None, pointerId >= 0});
}

void Input::PointerUp(Vector2 position, int pointerId) {
  Enqueue({InputEventType::PointerUp, pointerId, position, KeyCode::None, pointerId >= 0});
}

// Both events land in one frame, so with nothing else held the button reads as pressed and
// released in that frame but not as held.
void Input::Tap(Vector2 position) {
  PointerDown(position, 0);
  PointerUp(position, 0);
}

void Input::PressKey(KeyCode key) {
  Enqueue({InputEventType::KeyDown, -1, {}, key, false});
  Enqueue({InputEventType::KeyUp, -1, {}, key, false});
}

bool Input::GetKeyDown(KeyCode key) {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::GetKey(KeyCode key) {
  return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

void Input::BeginFrame() {
  frame_ = std::move(queue_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  queue_.clear();
  keysDown_.clear();
  primaryPressed_ = primaryReleased_ = false;
  for (const auto& e : frame_) {
    // Worked out before the finger lists change, so the first finger down counts as primary. With
    // fingers 0 and 1 down, moves of 1 leave mousePosition_ alone; once 0 lifts, 1 is at the front
    // and its next event sets the position.
    const bool primary = e.pointerId < 0 || fingers_.empty() || fingers_.front() == e.pointerId;
    switch (e.type) {
      case InputEventType::PointerDown:
        if (e.pointerId >= 0) {
          if (std::find(fingers_.begin(), fingers_.end(), e.pointerId) == fingers_.end())
            fingers_.push_back(e.pointerId);
        } else {
          mouseDown_ = true;
        }
        if (primary) mousePosition_ = e.position;
        // A second finger landing while the button is held is not a new press.
        if (!primaryDown_) primaryPressed_ = true;
        primaryDown_ = true;
        break;
      case InputEventType::PointerMove:
        if (primary) mousePosition_ = e.position;
        break;
      case InputEventType::PointerUp:
        if (primary) mousePosition_ = e.position;
        if (e.pointerId >= 0)
          std::erase(fingers_, e.pointerId);
        else
          mouseDown_ = false;
        // The button is released only when the mouse and the last finger are up: with fingers 0
        // and 1 down, lifting 0 keeps it held. An up without an earlier down reports no release.
        if (primaryDown_ && !mouseDown_ && fingers_.empty()) {
          primaryDown_ = false;
          primaryReleased_ = true;
        }
        break;
      case InputEventType::KeyDown:
        keysDown_.push_back(e.key);
        // A repeated KeyDown counts as going down again, but the key is held once.
        if (!GetKey(e.key)) keysHeld_.push_back(e.key);
        break;
      case InputEventType::KeyUp:
        std::erase(keysHeld_, e.key);
        break;
      default:
        break;
    }
  }
}

void Input::Reset() {
  queue_.clear();
  frame_.clear();
  fingers_.clear();
  keysDown_.clear();
  keysHeld_.clear();
  mousePosition_ = {};
  mouseDown_ = primaryDown_ = primaryPressed_ = primaryReleased_ = false;
}

}  // namespace platform
