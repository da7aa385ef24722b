#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

// Plays input the way a finger and the back button would, through the real input queue: taps on
// objects found by their scene path, taps at reference points, strokes, the back key. Scripts,
// the autoplay and the test harness all use it. Reference coordinates are those of the portrait
// reference screen (720 x 1280) with y down, whatever the actual screen size.
class ScriptedInput {
 public:
  // Runs one frame; false when the game has quit (the remaining input is dropped then).
  using FrameRunner = std::function<bool()>;

  explicit ScriptedInput(FrameRunner runFrame) : runFrame_(std::move(runFrame)) {}

  // The object a tap on `path` would aim at, or nullptr with `error` saying why: no object at
  // the path, the object (or a parent) is inactive, or its button is not interactable.
  static platform::GameObject* FindTarget(const platform::Scene& scene, std::string_view path,
                                          std::string& error);
  // The centre of the object in reference coordinates: its UI rectangle's centre, or for a
  // world object its position through the main camera.
  static platform::Vector2 ReferenceCenterOf(const platform::GameObject& object);
  // Reference coordinates (canvas units from the top-left, y down: 720 x 1280 on the reference
  // screen, 720 wide and taller on a tall one, 1280 high and wider on a wide one) to screen
  // pixels (y up) and back.
  static platform::Vector2 ToScreen(platform::Vector2 reference);
  static platform::Vector2 ToReference(platform::Vector2 screen);

  // A finger down on the point, a frame, the finger up, a frame.
  bool TapAt(platform::Vector2 reference);
  // TapAt the centre of the target at `path`; false with `error` when there is none.
  bool Tap(const platform::Scene& scene, std::string_view path, std::string& error);
  // One finger down at the first point, moved to each further point one frame apart, lifted at
  // the last one; then a frame. `beforeLift` runs while the finger still rests on the last point.
  bool Stroke(const std::vector<platform::Vector2>& reference,
              const std::function<void()>& beforeLift = {});
  // The stroke as a finger on the reference screen can draw it: each segment cut to the
  // screen's rectangle, the parts off the screen left out (so a stroke cannot be longer than
  // the screen holds, however far away its points lie).
  static std::vector<platform::Vector2> ClipToScreen(const std::vector<platform::Vector2>& points);
  // The points with further points put in between wherever two are more than `maxStep` apart,
  // as a finger sampled every frame at that speed would give them.
  static std::vector<platform::Vector2> Densify(const std::vector<platform::Vector2>& points,
                                                float maxStep);
  // The back key pressed and released, then a frame.
  bool PressBack();

 private:
  FrameRunner runFrame_;
};

}  // namespace app
