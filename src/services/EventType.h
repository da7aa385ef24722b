#pragma once

#include <cstdint>
#include <string>

// The analytics vocabulary: what was paid, chosen or shown. The value names are sent as they
// stand, as parameter keys or values. Value 1 is reserved.
enum class EventType : int32_t {
  Gold = 0,
  Daily = 2,
  AD = 3,
  VIP = 4,
  HOME = 5,
  RETRY = 6,
  RETRY_HINT = 7,
  RETRY_HINT_AD = 8,
  RETRY_HINT_GOLD = 9,
  RETRY_HINT_GOLD_SALE = 10,
  NEXT = 11,
  SHARE = 12,
  Success = 13,
  Failure = 14,
  Pause = 15,
  Play = 16,
  Hint = 17,
  Preview = 18,
  Shop = 19,
  Close = 20,
  Total = 21,
};

// The value's name ("RETRY_HINT_GOLD_SALE"); the decimal number for a value without one.
std::string EventTypeName(EventType type);
