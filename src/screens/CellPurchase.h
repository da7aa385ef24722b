#pragma once

#include "platform/core/Coroutine.h"

class ShopData;

// What the skin and motion cells share when they obtain an entry.
class CellPurchase {
 public:
  // The tap on a cell whose entry is not owned yet, by the entry's cost type: free entries are
  // paid at once, advertisement entries ask for an advertisement (the reward counts it), gold
  // entries are bought, bundled entries lead to the bundles on the shop's first tab.
  static void Obtain(const ShopData& entry);
  // Takes a cell class's click guard: false while a click of that class is being handled.
  // Otherwise the guard is set and released 100 ms of real time later.
  static bool TakeClickGuard(bool& guard);
  // Buys `entry` for its gold price: without enough gold the shortage popup opens and nothing
  // changes; otherwise the gold is spent (reported, announced) and the entry paid out.
  static void BuyWithGold(const ShopData& entry);
  // One more watched advertisement towards an AD entry; the entry is paid once the count reaches
  // its cost. The counter "AD_" + id is kept for ever. Returns whether the entry was paid.
  static bool CountAdvertisement(const ShopData& entry);
  // The advertisement progress towards `entry` (creating its counter at 0 the first time).
  static int AdProgress(const ShopData& entry);

 private:
  static platform::Coroutine ReleaseClickGuard(bool* guard);
};
