#pragma once

#include "platform/core/Vector3.h"

class ShopData;

// The fly-in effect of a granted catalogue entry: from `from` (a position on the interface plane)
// to the gold display on screen, one burst per key — coins for "Gold" (amount / 30, 10 to 50
// sprites), tickets and hints for "Ticket01", "Ticket02" and "Hint" (the amount, 1 to 10); other
// keys fly nothing. `multiply` scales the amounts as the payout did.
class RewardFly {
 public:
  static void Emit(const ShopData& entry, int multiply, platform::Vector3 from);
};
