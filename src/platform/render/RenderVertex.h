#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace platform {

// One vertex handed to a render backend: a position in target pixels (x right, y down from the
// top-left corner), a colour (straight alpha) and texture coordinates in [0, 1].
struct RenderVertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// A rectangle of target pixels, y down from the top-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace platform
