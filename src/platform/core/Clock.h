#pragma once

#include <memory>

#include "platform/core/DateTime.h"

namespace platform {

// Wall-clock "now" and "today" in local time. Tests replace the current clock with a fake.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  DateTime Today() const { return Now().Date(); }

  static const Clock& Current();
  // Installs a clock (nullptr brings back the system clock).
  static void SetCurrent(std::unique_ptr<Clock> clock);
};

// The operating system's local time.
class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
};

// A clock that stands still until told to move.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime now) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

// A clock that starts at a given local time and then runs with the frame loop's real time
// (simulated in headless runs, so a scripted day always ends the same way).
class StartedClock final : public Clock {
 public:
  explicit StartedClock(DateTime start);
  DateTime Now() const override;

 private:
  DateTime start_;
  double realtimeAtStart_ = 0;  // seconds of real time since start when the clock was made
};

}  // namespace platform
