#pragma once

#include <cstdint>

namespace platform {

// Game time and real time as the frame loop advances them. Game time is scaled by the time
// scale (0 freezes physics, timelines, skeletons and scaled waits); real time is not. In headless
// runs real time is simulated too, so runs are fast and repeatable.
class Time {
 public:
  // Seconds of game time since start; inside a fixed step, the time of that step.
  static double time() { return inFixedStep_ ? fixedTime_ : time_; }
  // Seconds of game time of the current frame (0 while paused).
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  // Seconds of real time of the current frame.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Seconds of real time since start.
  static double realtimeSinceStartup() { return realtime_; }
  // Game seconds per physics step; 0.02.
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  // Seconds of game time at the current physics step.
  static double fixedTime() { return fixedTime_; }
  // Seconds of real time the fixed steps stand for: each step adds its game length divided by
  // the time scale it ran at. Real-time waits set inside a fixed step count this clock, so they
  // follow the steps whatever the frame times are.
  static double stepRealtime() { return stepRealtime_; }
  // Multiplier from real to game time; 1 by default.
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Frames begun since start (the first frame is 1).
  static int64_t frameCount() { return frameCount_; }
  static bool inFixedTimeStep() { return inFixedStep_; }

  // Back to the values of a fresh process (tests).
  static void Reset();

 private:
  friend class Engine;
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double realtime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline double fixedTime_ = 0;
  static inline double stepRealtime_ = 0;
  static inline float timeScale_ = 1;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace platform
