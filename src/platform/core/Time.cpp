/*
 * Puts the clocks back to their start values, for StaticReset too; the values repeat the header's
 * initialisers and must change with them.
 */
#include "platform/core/Time.h"

#include "platform/core/StaticReset.h"

namespace platform {

void Time::Reset() {
  time_ = 0;
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  realtime_ = 0;
  fixedDeltaTime_ = 0.02f;
  fixedTime_ = 0;
  stepRealtime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  inFixedStep_ = false;
}

namespace {
void ResetTime() { Time::Reset(); }
PLATFORM_STATIC_RESET(ResetTime);
}  // namespace

}  // namespace platform
