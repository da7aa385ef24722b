/*
 * Wraps the engine's time scale with a single saved value. Each Set overwrites it: from 1,
 * Set(0.5) and Set(2) followed by Restore give 0.5, not 1.
 */
#include "play/GameTimeScale.h"

#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

namespace {

// The time scale saved by the last Set.
float savedTimeScale = 1;

void ResetGameTimeScale() { GameTimeScale::Reset(); }
PLATFORM_STATIC_RESET(ResetGameTimeScale);

}  // namespace

float GameTimeScale::Get() { return platform::Time::timeScale(); }

void GameTimeScale::Set(float value) {
  savedTimeScale = platform::Time::timeScale();
  platform::Time::SetTimeScale(value);
}

void GameTimeScale::Restore() { platform::Time::SetTimeScale(savedTimeScale); }

void GameTimeScale::Reset() { savedTimeScale = 1; }
