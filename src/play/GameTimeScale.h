#pragma once

// The game's time scale with one saved value: setting it first saves the engine's current
// scale, Restore applies the saved one. MainManager.TimeScale and RestoreTimeScale are this.
struct GameTimeScale {
  static float Get();
  static void Set(float value);
  static void Restore();
  static void Reset();
};
