#pragma once

#include <cstdint>

#include "platform/assets/ComponentReflection.h"

// Grouping of catalogue entries. Only Skin, Win and Ready are tested by code: they decide which
// list shows an entry and how the "Skin", "M_win" and "M_idle" keys are paid.
enum class ShopCategory : int32_t {
  Day = 0,
  Pack = 1,
  Gold = 2,
  BG = 3,
  Main = 4,
  Play = 5,
  Skin = 6,
  Win = 7,
  Ready = 8,
};

PLATFORM_ENUM_NAMES(ShopCategory, "Day", "Pack", "Gold", "BG", "Main", "Play", "Skin", "Win",
                    "Ready");
