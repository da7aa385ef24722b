#pragma once

#include <string>

#include "platform/core/Event.h"

// Where the screens meet the payout (ItemPay), which is built apart from them: it raises
// `OnItemPayComplete` after every grant; the ready and failure screens listen while shown.
struct ScreensLink {
  // A catalogue entry was paid out (its id).
  static inline platform::Event<const std::string&> OnItemPayComplete;

  static void Reset();
};
