#pragma once

#include <cstdint>

#include "platform/core/Event.h"

// Announces gold changes to the gold displays. After changing the balance, callers call
// UpdateGold; after a spend they raise OnGoldUse, after an earning OnGoldGet.
class GoldUpdater {
 public:
  // The new balance to display.
  static platform::Event<uint32_t> OnGoldChange;
  // The amount just spent.
  static platform::Event<uint32_t> OnGoldUse;
  // The amount just earned.
  static platform::Event<uint32_t> OnGoldGet;
  // The balance last announced through OnGoldChange; 0 at start.
  static uint32_t lastGold;

  // Raises OnGoldChange(gold), then remembers it as lastGold.
  static void UpdateGold(uint32_t gold);
};
