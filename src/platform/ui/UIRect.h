#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// An axis-aligned rectangle in a RectTransform's local units: (x, y) is the bottom-left corner.
struct UIRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  constexpr bool operator==(const UIRect&) const = default;
};

}  // namespace platform
