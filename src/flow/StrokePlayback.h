#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"

namespace platform {
class Engine;
}

// Draws a stroke on a level's ready screen by itself, one finger sample a frame through the
// real input queue, and lets the run go on as a player's would: "watch again" on the failure
// screen (the last attempt's own samples) and a solution code tried from the settings (its
// points joined as a finger moving across joins them). Part of every engine.
class StrokePlayback final : public platform::EngineSystem {
 public:
  // Longest step between two finger samples of a filled-in stroke, reference pixels (as the
  // autoplay draws).
  static constexpr float kFingerStep = 8.0f;
  // Frames the ready screen is given to open, and to slide in before the finger comes down.
  static constexpr int kOpenFrames = 600;
  static constexpr int kSettleFrames = 30;

  explicit StrokePlayback(platform::Engine& engine) : engine_(engine) {}

  // The playback of the running engine, or nullptr.
  static StrokePlayback* Current();
  // True while a stroke is being drawn by the playback, up to the frame after its lift: a stroke
  // accepted then is the playback's, not the player's.
  static bool IsPlaying();

  // Opens the ready screen of `level` (zero-based) and draws `points` (reference coordinates)
  // on it; `fillIn` puts samples in between points further apart than kFingerStep. From the
  // result screen it retries the level, from the menu it opens it as a stage cell does. False
  // (and nothing done) without two points, a main controller or a level of the table.
  bool Play(int level, std::vector<platform::Vector2> points, bool fillIn);
  void Stop();
  bool active() const { return phase_ != Phase::Idle; }

  void OnFrameStart() override;

 private:
  enum class Phase { Idle, Opening, Settling, Drawing, Lifted };

  platform::Engine& engine_;
  Phase phase_ = Phase::Idle;
  int level_ = 0;
  std::vector<platform::Vector2> points_;
  size_t next_ = 0;
  int frames_ = 0;
};
