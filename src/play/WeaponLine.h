#pragma once

#include <vector>

#include "platform/core/Matrix2D.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/PolylineSimplifier.h"

// A stroke carried into the weapon line's frame (StrokeSpace.h) one point at a time, as the
// drawing area adds them while the finger moves, so that building the weapon takes the line
// ready to simplify instead of passing over the raw stroke. It keeps the stroke points it was fed
// and the hand frame and offsets it carried them with: the builder uses it only when they are
// exactly those of the stroke it builds. Buffers are kept from stroke to stroke.
class WeaponLine {
 public:
  // A stroke point in the weapon line's frame: stroke space → UI world → the hand frame
  // `toHand` → weapon line.
  static platform::Vector2 LinePoint(platform::Vector2 strokePoint, float offsetX, float offsetY,
                                     const platform::Matrix2D& toHand);

  // Starts an empty line for strokes of a drawing area with this offset and hand frame.
  void Start(float offsetX, float offsetY, const platform::Matrix2D& toHand);
  // Appends one stroke point (stroke space).
  void Add(platform::Vector2 strokePoint);
  int size() const { return line_.size(); }

  // True when the line was fed exactly `stroke`, with these offsets and this hand frame.
  bool Matches(const std::vector<platform::Vector2>& stroke, float offsetX, float offsetY,
               const platform::Matrix2D& toHand) const;
  // The line's points that a Ramer-Douglas-Peucker simplification at `tolerance` keeps, in
  // order, into `out` (the same as LineRenderer::Simplify of the whole line).
  void Simplified(float tolerance, std::vector<platform::Vector3>& out);
  // Simplifies the line as it is now, so that Simplified after more points (or none) measures
  // only what those points changed. Called as the stroke is drawn, it leaves the build little
  // to do.
  void SimplifyAhead(float tolerance);

 private:
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
  platform::Matrix2D toHand_;
  std::vector<platform::Vector2> stroke_;
  platform::PolylineSimplifier line_;
  std::vector<int> kept_;
};
