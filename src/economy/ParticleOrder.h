#pragma once

#include <cstdint>

#include "platform/assets/ComponentReflection.h"

// Which fly-in emitter (and sprite) a reward burst uses; also the emitters' registration order.
enum class ParticleOrder : int32_t {
  GOLD = 0,
  TICKET_15 = 1,
  TICKET_20 = 2,
  HINT = 3,
  STAR = 4,
  STAR2 = 5,
  STAR3 = 6,
};

PLATFORM_ENUM_NAMES(ParticleOrder, "GOLD", "TICKET_15", "TICKET_20", "HINT", "STAR", "STAR2",
                    "STAR3");
