#pragma once

// Layer economy/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (services, profile, schema, platform)
// and never play, flow, screens, app; the build holds this order.

#include <string>

#include "platform/core/Event.h"

// The payout of catalogue entries. Every grant raises `OnItemPayComplete` with the entry's id
// after it was saved; screens that show owned counts listen while shown.
struct ItemPay {
  static inline platform::Event<const std::string&> OnItemPayComplete;

  static void Reset() { OnItemPayComplete.Clear(); }
};
