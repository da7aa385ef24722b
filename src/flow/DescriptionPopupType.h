#pragma once

#include "platform/assets/ComponentReflection.h"

// The notice kinds; the value also indexes the notice popup's panels.
enum class DescriptionPopupType : int {
  SAVE_COMPLETE = 0,
  SAVE_FAILED = 1,
  LOAD_CHECK = 2,
  LOAD_COMPLETE = 3,
  LOAD_FAILED = 4,
  CS = 5,
  RESERVED = 6,
  RATE = 7,
  EXIT_GAME = 8,
  GOTO_MAIN = 9,
  LOADING = 10,
};

PLATFORM_ENUM_NAMES(DescriptionPopupType, "SAVE_COMPLETE", "SAVE_FAILED", "LOAD_CHECK",
                    "LOAD_COMPLETE", "LOAD_FAILED", "CS", "RESERVED", "RATE", "EXIT_GAME",
                    "GOTO_MAIN", "LOADING");
