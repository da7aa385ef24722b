#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"

// A short text for a stroke on a level, to pass a solution on: the stroke simplified (points
// within kTolerance of the line through their neighbours left out), quantised to kUnit reference
// pixels, delta-coded as variable-length integers, closed by a CRC-32, and written in the
// URL-safe base-64 alphabet without padding. Played, the points are joined as a finger moving
// across would join them.
struct SolutionCode {
  static constexpr int kVersion = 1;
  // Reference pixels per step of a coded coordinate, and the simplification tolerance.
  static constexpr float kUnit = 0.5f;
  static constexpr float kTolerance = 0.75f;
  // Bounds of what a code holds and how long a code is read.
  static constexpr size_t kMaxPoints = 4096;
  static constexpr size_t kMaxLength = 8192;

  int level = 0;  // zero-based
  // Reference coordinates (720 × 1280, y down), on the kUnit grid.
  std::vector<platform::Vector2> points;

  // The code of a stroke (two or more points) on `level`.
  static std::string Encode(int level, const std::vector<platform::Vector2>& points);
  // The level and stroke of a code; nothing, with `error` saying what is wrong, for a text that
  // is not a whole, unaltered code. Surrounding spaces and line breaks are ignored.
  static std::optional<SolutionCode> Decode(std::string_view code, std::string& error);

 private:
  static std::string EncodeStroke(int level, const std::vector<platform::Vector2>& points);
};
