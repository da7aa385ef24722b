/*
 * Holds a 2D affine transform in six floats, identity by default, and applies it to points.
 */
#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// A 2D affine transform: | a c tx |
//                        | b d ty |
struct Matrix2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix2D TRS(Vector2 translation, float degrees, Vector2 scale);

  // The right operand acts first: a translation by (5, 0) times a scale of 2 sends (1, 0) to (7,
  // 0).
  Matrix2D operator*(const Matrix2D& o) const {
    return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
            b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
  }
  Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  Matrix2D Inverse() const;
};

}  // namespace platform
