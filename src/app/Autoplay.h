#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedInput.h"
#include "platform/core/Vector2.h"

namespace platform {
class Scene;
}
class SkribeUI;

namespace app {

// Plays levels through the real screens, as a player would: the ready screen of each level is
// reached from the menu (or follows the prologue or the previous result), a stroke is drawn on
// it as finger events, the result is awaited and its "next" button tapped. Prints one JSON line
// per level (the report below); with a picture folder it writes a PNG of each ready screen with
// the stroke and of each result. Ends after the level-result queue has been sent, or after a
// bounded wait of simulated time.
//
// The report: `level` (from 1), `success`, `reason` ("win", "stroke_too_short",
// "stroke_missed_hand", "killed", "protected_destroyed", "protected_item_hit",
// "targets_left"), `stars`, `gold` (paid for this run), `ink` (used by the stroke), `targetsLeft`,
// `frames` (from the finger's lift to the verdict), `hash` (of the final state of the character
// and the level) and `hand` (the hand's centre in reference coordinates). A level that cannot be
// played gets `success` false and an `error` instead.
class Autoplay {
 public:
  // What is drawn on each ready screen: the level's hint sword traced over its outline; a
  // straight vertical stroke through the hand's centre across the drawing area; or given points.
  // Offsets: `points` taken as offsets from the hand's centre, reference pixels (the level
  // report's probes). Recorded: `points` are a record's finger samples, fed one per frame as
  // they are (neither filled in nor cut), so the drawing area takes the same stroke again.
  enum class Stroke { Hint, Stick, Points, Offsets, Recorded };

  struct Context {
    ScriptedInput::FrameRunner runFrame;
    std::function<const platform::Scene&()> scene;
    // Writes a PNG of the current frame; returns an error message, or "" when it was written.
    std::function<std::string(const std::string& file)> screenshot;
    std::ostream* out = nullptr;
    // Told when a run starts (the finger's lift) and when its verdict is in.
    std::function<void(bool running)> running;
    // Zero-based, inclusive; the last level of the table when unset.
    int firstLevel = 0;
    std::optional<int> lastLevel;
    std::string screenshotDir;
    // A picture every this many frames of a run, into screenshotDir (0: none).
    int runShots = 0;
    Stroke stroke = Stroke::Hint;
    // Reference coordinates (720 × 1280, y down) of Stroke::Points.
    std::vector<platform::Vector2> points;
    // Go straight to the first level's ready screen from the menu, even when it is not the one
    // the player is up to (play-level); the autoplay goes the player's way.
    bool jumpToLevel = false;
    // The level report's name for this play (a probe's index, or "hint"); when set, the report
    // line also holds it as `probe`, and `budget` (the ready screen's ink budget).
    nlohmann::json probe;
    // Whether the end waits for the level-result queue to be sent.
    bool waitForTelemetry = true;
    // Whether the attempts played are kept in the data folder's replays (AttemptRecorder).
    bool keepAttempts = true;
  };

  // Frames allowed for each wait (60 frames are one second of simulated time).
  static constexpr int kBootFrames = 1800;
  static constexpr int kScreenFrames = 600;
  static constexpr int kRunFrames = 60 * 90;
  static constexpr int kSendFrames = 60 * 30;
  // Wall-clock milliseconds a frame of that wait gives an open request to report.
  static constexpr int kSendWaitMilliseconds = 10;
  // Longest step between two finger samples of a drawn stroke, reference pixels.
  static constexpr float kFingerStep = 8.0f;

  explicit Autoplay(Context context);
  // 0 when every level was won (or, with jumpToLevel, when the level was played to a report);
  // 3 when one could not be played or was lost.
  int Run();

 private:
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Reaches the ready screen of `level`; "" or why not.
  std::string OpenReady(int level);
  // The stroke to draw on this ready screen, in reference coordinates; "" or why not.
  std::string StrokeFor(int level, SkribeUI& area, std::vector<platform::Vector2>& stroke);
  // Draws the stroke and waits for the verdict; fills the report; "" or why it could not.
  std::string PlayLevel(int level, nlohmann::ordered_json& report);
  void Shot(const std::string& name);
  void WaitForTelemetry();
  bool Frame();

  Context context_;
  ScriptedInput input_;
  bool quit_ = false;
  int budget_ = 0;  // the ink budget of the last ready screen
};

}  // namespace app
