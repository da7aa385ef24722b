#pragma once

#include "platform/assets/ComponentReflection.h"

// Target and star kinds. The values index the level record's target counts and the HUD's
// target icons; the star kinds 7, 8, 9 stand for entries 0, 1, 2 of the run's stars.
enum class ZorTargetItemType {
  None = 0,
  Apple = 1,
  Candle = 2,
  Villain = 3,
  VillainBody = 4,
  Leaf = 5,
  Strawberry = 6,
  STAR_1 = 7,
  STAR_2 = 8,
  STAR_3 = 9,
  MAX = 10,
};

PLATFORM_ENUM_NAMES(ZorTargetItemType, "None", "Apple", "Candle", "Villain", "VillainBody", "Leaf",
                    "Strawberry", "STAR_1", "STAR_2", "STAR_3", "MAX");

// Whether the kind is one of the three star pickups.
constexpr bool IsStarKind(ZorTargetItemType type) {
  return type >= ZorTargetItemType::STAR_1 && type <= ZorTargetItemType::STAR_3;
}
// The run's star entry of a star kind (0 to 2).
constexpr int StarIndex(ZorTargetItemType type) {
  return static_cast<int>(type) - static_cast<int>(ZorTargetItemType::STAR_1);
}
