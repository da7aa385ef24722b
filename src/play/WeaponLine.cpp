/*
 * Carries stroke points into the weapon line's frame as they arrive, keeping the raw points beside
 * the carried line. Start fixes the offsets and hand frame that later Add calls use. Matches
 * checks that frame and the raw points against a stroke, while Simplified and SimplifyAhead work
 * on the carried line through one shared index buffer.
 */
#include "play/WeaponLine.h"

#include <cstring>

#include "play/StrokeSpace.h"

using platform::Vector2;

Vector2 WeaponLine::LinePoint(Vector2 point, float offsetX, float offsetY,
                              const platform::Matrix2D& toHand) {
  const Vector2 u((point.x - offsetX) * stroke_space::kInverseStrokeScale,
                  (point.y - offsetY) * stroke_space::kInverseStrokeScale);
  const Vector2 h = toHand.MultiplyPoint(u);
  return {h.x * stroke_space::kLineScale, h.y * stroke_space::kLineScale};
}

void WeaponLine::Start(float offsetX, float offsetY, const platform::Matrix2D& toHand) {
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  toHand_ = toHand;
  // Points already carried used the old frame, so a new frame must empty both lists.
  stroke_.clear();
  line_.Clear();
}

void WeaponLine::Add(Vector2 strokePoint) {
  stroke_.push_back(strokePoint);
  line_.Add(LinePoint(strokePoint, offsetX_, offsetY_, toHand_));
}

bool WeaponLine::Matches(const std::vector<Vector2>& stroke, float offsetX, float offsetY,
                         const platform::Matrix2D& toHand) const {
  // Compared bit for bit: a frame that differs only in the sign of a zero could still carry a
  // point to a different line point.
  auto same = [](const void* a, const void* b, size_t bytes) {
    return std::memcmp(a, b, bytes) == 0;
  };
  // The size test comes first so that memcmp cannot read past the shorter list, and the empty test
  // keeps a null data pointer away from it.
  return stroke.size() == stroke_.size() && same(&offsetX, &offsetX_, sizeof offsetX) &&
         same(&offsetY, &offsetY_, sizeof offsetY) && same(&toHand, &toHand_, sizeof toHand) &&
         (stroke.empty() || same(stroke.data(), stroke_.data(), stroke.size() * sizeof(Vector2)));
}

void WeaponLine::Simplified(float tolerance, std::vector<platform::Vector3>& out) {
  line_.SimplifyIndices(tolerance, kept_);
  out.clear();
  out.reserve(kept_.size());
  for (int i : kept_) {
    const Vector2 p = line_.point(i);
    out.emplace_back(p.x, p.y, 0.0f);
  }
}

void WeaponLine::SimplifyAhead(float tolerance) { line_.SimplifyIndices(tolerance, kept_); }
