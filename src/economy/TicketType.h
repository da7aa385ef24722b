#pragma once

#include <cstdint>

#include "platform/assets/ComponentReflection.h"

// The play speeds of a run: 1.0× (free), 1.5× (inventory code "Ticket01") and 2.0× ("Ticket02").
enum class TicketType : int32_t {
  Ticket10 = 0,
  Ticket15 = 1,
  Ticket20 = 2,
};

PLATFORM_ENUM_NAMES(TicketType, "Ticket10", "Ticket15", "Ticket20");
