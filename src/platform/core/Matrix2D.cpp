/*
 * Builds 2D affine matrices from translation, rotation and scale, and inverts them.
 */
#include "platform/core/Matrix2D.h"

#include <cmath>
#include <numbers>

namespace platform {

Matrix2D Matrix2D::TRS(Vector2 translation, float degrees, Vector2 scale) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Matrix2D Matrix2D::Inverse() const {
  const float det = Determinant();
  // A determinant this close to zero, as from a zero scale on one axis, yields the identity matrix
  // instead of a division by zero.
  if (std::fabs(det) < 1e-12f) return {};
  const float inv = 1.0f / det;
  Matrix2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

}  // namespace platform
