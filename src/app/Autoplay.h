#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/ScriptedInput.h"

namespace platform {
class Scene;
}

namespace app {

// Plays the levels in order through the real screens, as a player would: the ready screen of
// each level is reached from the menu (or follows the prologue or the previous result), the
// level's hint sword is drawn over its outline as finger events, the result is awaited and its
// "next" button tapped. Prints one JSON line per level; with a picture folder it writes a PNG of
// each ready screen with the stroke and of each result. Ends after the level-result queue has
// been sent, or after a bounded wait of simulated time.
class Autoplay {
 public:
  struct Context {
    ScriptedInput::FrameRunner runFrame;
    std::function<const platform::Scene&()> scene;
    // Writes a PNG of the current frame; returns an error message, or "" when it was written.
    std::function<std::string(const std::string& file)> screenshot;
    std::ostream* out = nullptr;
    // Zero-based, inclusive; the last level of the table when unset.
    int firstLevel = 0;
    std::optional<int> lastLevel;
    std::string screenshotDir;
  };

  // Frames allowed for each wait (60 frames are one second of simulated time).
  static constexpr int kBootFrames = 1800;
  static constexpr int kScreenFrames = 600;
  static constexpr int kRunFrames = 60 * 90;
  static constexpr int kSendFrames = 60 * 30;

  explicit Autoplay(Context context);
  // 0 when every level was won; 3 when one could not be played or was lost.
  int Run();

 private:
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Reaches the ready screen of `level`; "" or why not.
  std::string OpenReady(int level);
  // Draws the hint sword of the ready screen; "" or why not.
  std::string DrawHint(int level);
  void Shot(const std::string& name);
  void WaitForTelemetry();
  bool Frame();

  Context context_;
  ScriptedInput input_;
  bool quit_ = false;
};

}  // namespace app
