#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// An RGBA colour with float channels in [0, 1].
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }

  // Parses "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for anything else.
  static std::optional<Color> FromHex(std::string_view text);
  // "#RRGGBBAA" in upper case.
  std::string_view ToHex(char (&buffer)[10]) const;
  uint32_t ToRGBA8() const;
};

}  // namespace platform
