/*
 * Maps an event value to the text used for it in analytics, through one switch with a numeric
 * fallback behind it.
 */
#include "services/EventType.h"

std::string EventTypeName(EventType type) {
  // There is no default case, so a compiler that checks switches over enums can warn when a new
  // enumerator has no name here.
  switch (type) {
    case EventType::Gold:
      return "Gold";
    case EventType::Daily:
      return "Daily";
    case EventType::AD:
      return "AD";
    case EventType::VIP:
      return "VIP";
    case EventType::HOME:
      return "HOME";
    case EventType::RETRY:
      return "RETRY";
    case EventType::RETRY_HINT:
      return "RETRY_HINT";
    case EventType::RETRY_HINT_AD:
      return "RETRY_HINT_AD";
    case EventType::RETRY_HINT_GOLD:
      return "RETRY_HINT_GOLD";
    case EventType::RETRY_HINT_GOLD_SALE:
      return "RETRY_HINT_GOLD_SALE";
    case EventType::NEXT:
      return "NEXT";
    case EventType::SHARE:
      return "SHARE";
    case EventType::Success:
      return "Success";
    case EventType::Failure:
      return "Failure";
    case EventType::Pause:
      return "Pause";
    case EventType::Play:
      return "Play";
    case EventType::Hint:
      return "Hint";
    case EventType::Preview:
      return "Preview";
    case EventType::Shop:
      return "Shop";
    case EventType::Close:
      return "Close";
    case EventType::Total:
      return "Total";
  }
  // Reached by values that match no case: the reserved 1 gives "1". The cast is needed because a
  // scoped enum does not convert to a number by itself.
  return std::to_string(static_cast<int32_t>(type));
}
