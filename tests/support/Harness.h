#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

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
  void RunFrames(int count);
  // Runs frames until `done` holds (checked before each frame); false if it did not within
  // `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000);
  // Runs frames for `seconds` of real time.
  void RunSeconds(double seconds);

  // Returns the world to a fresh process (also called on destruction).
  static void ResetProcessState();

 private:
  std::filesystem::path dataDir_;
  platform::FakeClock* clock_ = nullptr;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
