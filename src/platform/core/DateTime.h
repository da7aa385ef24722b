#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A local wall-clock date-time held as signed 64-bit 100-ns ticks since 0001-01-01 00:00
// (proleptic Gregorian), the form the save file stores.
struct DateTime {
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t t) : ticks(t) {}
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(TicksOfDay() / TicksPerHour); }
  int Minute() const { return static_cast<int>(TicksOfDay() / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(TicksOfDay() / TicksPerSecond % 60); }
  // 0 = Sunday.
  int DayOfWeek() const;

  // The same day at midnight.
  DateTime Date() const;
  DateTime AddDays(int64_t days) const { return DateTime(ticks + days * TicksPerDay); }
  DateTime AddSeconds(double seconds) const {
    return DateTime(ticks + static_cast<int64_t>(seconds * TicksPerSecond));
  }
  // Seconds from `other` to this.
  double SecondsSince(DateTime other) const {
    return static_cast<double>(ticks - other.ticks) / TicksPerSecond;
  }

  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  int64_t TicksOfDay() const {
    const int64_t r = ticks % TicksPerDay;
    return r < 0 ? r + TicksPerDay : r;
  }
  void Civil(int& year, int& month, int& day) const;
};

}  // namespace platform
