#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedInput.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

// Scripted play: a JSON array of steps run in order, one at a time, against the running game.
// Steps: {"wait": N} frames; {"until": {FIELD: VALUE, …}, "max": N} frames until the state
// line's fields equal the values (an object value matches the fields it names); {"tap": PATH};
// {"tap_at": [x, y]}; {"stroke": [[x, y], …]} one point per frame; {"key": "back"};
// {"dump": true}; {"tree": true}; {"screenshot": FILE}. Points are reference coordinates
// (720 x 1280, y down). A step that cannot run prints one JSON error line naming it.
class ScriptRunner {
 public:
  // What the runner drives and where it writes.
  struct Context {
    ScriptedInput::FrameRunner runFrame;
    std::function<const platform::Scene&()> scene;
    // Roots of the level content shown by tree steps (none while no level is loaded).
    std::function<std::vector<platform::GameObject*>()> levelRoots;
    // Writes a PNG of the current frame; returns an error message, or "" when it was written.
    std::function<std::string(const std::string& file)> screenshot;
    std::ostream* out = nullptr;
  };

  // Frames an `until` step waits when it names no "max".
  static constexpr long long kDefaultUntilFrames = 600;
  // Exit statuses of a script run.
  static constexpr int kStepFailed = 3;
  static constexpr int kUnreadable = 2;

  // The steps of a script text; nothing and `error` when it is not a JSON array.
  static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);
  // Reads and parses a script file.
  static std::optional<nlohmann::json> Load(const std::string& file, std::string& error);
  // True when every field named in `expected` has the expected value in `actual`; objects match
  // the fields they name, everything else must be equal.
  static bool Matches(const nlohmann::json& actual, const nlohmann::json& expected);

  explicit ScriptRunner(Context context);
  // Runs the steps; 0 when all ran, kStepFailed after printing the error line of the first that
  // could not.
  int Run(const nlohmann::json& steps);

 private:
  // Runs one step; "" on success, else why it could not run.
  std::string RunStep(const nlohmann::json& step);
  std::string RunUntil(const nlohmann::json& step);
  bool Frame();

  Context context_;
  ScriptedInput input_;
  bool quit_ = false;
};

}  // namespace app
