#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptedInput.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Vector2.h"

namespace testing_support {

// Boots a fresh game world for a test: every process-wide holder reset, null backends, a
// temporary data directory, the shipped content and settings, and a fake clock. Frames advance
// simulated time, so waits of seconds take microseconds.
class Harness {
 public:
  struct Config {
    std::filesystem::path content = INKBLADE_CONTENT_DIR;
    // Load this scene address at start ("" for an empty world).
    std::string scene;
    platform::DateTime now = platform::DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
  };

  Harness() : Harness(Config{}) {}
  explicit Harness(Config config);
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  ~Harness();

  platform::Engine& engine() { return *engine_; }
  platform::Scene& scene() { return engine_->scene(); }
  platform::FakeClock& clock() { return *clock_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Real seconds per frame (1/60 by default).
  double frameSeconds = 1.0 / 60.0;

  void RunFrame() { engine_->RunFrame(frameSeconds); }
  // A frame of exactly one fixed step (timelines and skeletons advance in those steps).
  void RunStep() { engine_->RunFrame(platform::Time::fixedDeltaTime()); }
  void RunFrames(int count);
  // Runs frames until `done` holds (checked before each frame); false if it did not within
  // `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000);
  // Runs frames for `seconds` of real time.
  void RunSeconds(double seconds);

  // Player input through the same code as scripted play; points are reference coordinates
  // (720 x 1280, y down). Tap aims at the centre of the active object at `path` and returns
  // false, with the reason in inputError(), when there is none or its button is not
  // interactable. Each action runs the frames it needs (a tap two, a stroke one per point).
  bool Tap(std::string_view path);
  void TapAt(platform::Vector2 reference) { input_.TapAt(reference); }
  void Stroke(const std::vector<platform::Vector2>& reference) { input_.Stroke(reference); }
  void PressBack() { input_.PressBack(); }
  const std::string& inputError() const { return inputError_; }

  // Returns the world to a fresh process (also called on destruction).
  static void ResetProcessState();

 private:
  std::filesystem::path dataDir_;
  platform::FakeClock* clock_ = nullptr;
  std::unique_ptr<platform::Engine> engine_;
  app::ScriptedInput input_{[this] {
    RunFrame();
    return !engine_->quitRequested();
  }};
  std::string inputError_;
};

}  // namespace testing_support
