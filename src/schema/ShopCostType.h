#pragma once

#include <cstdint>

#include "platform/assets/ComponentReflection.h"

// How a catalogue entry is obtained. Value 2 is reserved and used by no entry.
enum class ShopCostType : int32_t {
  Default = 0,
  Free = 1,
  AD = 3,
  Gold = 4,
  Package = 5,
  Reward = 6,
  FreeDay = 7,
  GoldDay = 8,
  ADDay = 9,
};

// Data names the values; the reserved value 2 has a name no entry should use.
PLATFORM_ENUM_NAMES(ShopCostType, "Default", "Free", "(reserved)", "AD", "Gold", "Package",
                    "Reward", "FreeDay", "GoldDay", "ADDay");
