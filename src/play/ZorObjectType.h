#pragma once

#include "platform/assets/ComponentReflection.h"

// The kinds of level object. Contact rules are keyed on the other collider's tag, not on this.
enum class ZorObjectType {
  PLAYER = 0,
  WEAPON = 1,
  WEAPON_S = 2,
  TARGET = 3,
  PROTECT = 4,
  ENEMY = 5,
  ENEMY_S = 6,
  DEVICE = 7,
  WALL = 8,
};

PLATFORM_ENUM_NAMES(ZorObjectType, "PLAYER", "WEAPON", "WEAPON_S", "TARGET", "PROTECT", "ENEMY",
                    "ENEMY_S", "DEVICE", "WALL");
