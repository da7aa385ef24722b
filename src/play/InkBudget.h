#pragma once

#include <algorithm>

// The ink budget of one stroke, in ink units: one unit pays for kInkUnitLength stroke-space
// units of stroke length. It does the arithmetic of spending; the ready screen draws its gauge
// from it.
struct InkBudget {
  // Stroke-space units of stroke length per ink unit.
  static constexpr float kInkUnitLength = 24.0f;

  // The budget of one stroke in ink units.
  int InkSize = 150;
  // Ink left in ink units; never below 0.
  float TotalInk = 0.0f;
  // The budget the current stroke started with.
  float StartInk = 0.0f;

  // A full budget of `total` units for the next stroke.
  void Setup(int total) { TotalInk = StartInk = static_cast<float>(total); }
  // Charges `distance` stroke-space units. Returns the ink left (0 when nothing could be paid),
  // or, when the ink ran out inside this segment, the unpaid length as a negative number.
  float Use(float distance) {
    if (TotalInk <= 0.0f) return TotalInk;
    const float n = TotalInk - distance / kInkUnitLength;
    TotalInk = std::max(n, 0.0f);
    return n < 0.0f ? n * kInkUnitLength : n;
  }
  // InkSize − TotalInk.
  float Used() const { return static_cast<float>(InkSize) - TotalInk; }
  // The share of this stroke's budget left (an empty budget reads as empty).
  float Fraction() const { return StartInk > 0.0f ? TotalInk / StartInk : 0.0f; }
};
