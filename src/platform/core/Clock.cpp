/*
 * Supplies the current wall clock: the installed one, or a static system clock while the slot is
 * empty, which is also its state after a static reset. A reference from Current() to an installed
 * clock ends with the next SetCurrent or reset.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

std::unique_ptr<Clock>& Installed() {
  static std::unique_ptr<Clock> clock;
  return clock;
}

void ResetClock() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetClock);

}  // namespace

const Clock& Clock::Current() {
  static const SystemClock system;
  return Installed() ? *Installed() : static_cast<const Clock&>(system);
}

void Clock::SetCurrent(std::unique_ptr<Clock> clock) { Installed() = std::move(clock); }

DateTime SystemClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0.
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec, static_cast<int>(ms));
}

StartedClock::StartedClock(DateTime start)
    : start_(start), realtimeAtStart_(Time::realtimeSinceStartup()) {}

DateTime StartedClock::Now() const {
  // Made at 5 s of real time with a start of 09:00:00, it reads 09:01:00 at 65 s.
  return start_.AddSeconds(Time::realtimeSinceStartup() - realtimeAtStart_);
}

}  // namespace platform
