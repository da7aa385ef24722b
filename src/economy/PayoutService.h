#pragma once

// Layer economy/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (services, profile, schema, platform) and
// never play, flow, screens, app; the build holds this order.

#include <string>

#include "platform/core/Event.h"

// The one way a catalogue entry is granted: gold, hints, tickets and ownership markers go into
// the profile, the motion pools are rebuilt, the profile is saved and the payout is announced.
// It shows nothing and plays nothing; the gold displays hear of the new gold from the caller's
// fly-in effect.
class PayoutService {
 public:
  // Grants entry `id` `multiply` times (2 for a doubled reward; ownership markers count once),
  // then rebuilds the motion pools, saves and raises OnItemPayComplete(id) — the last three also
  // for an id the catalogue does not hold.
  static void ItemPay(const std::string& id, int multiply);

  // Raised after every payout with the entry id. Listeners add themselves while shown.
  static inline platform::Event<const std::string&> OnItemPayComplete;

  static void Reset();
};
