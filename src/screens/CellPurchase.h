#pragma once

class ShopData;

// What the skin and motion cells share when they obtain an entry.
class CellPurchase {
 public:
  // Buys `entry` for its gold price: without enough gold the shortage popup opens and nothing
  // changes; otherwise the gold is spent (reported, announced) and the entry paid out.
  static void BuyWithGold(const ShopData& entry);
  // One more watched advertisement towards an AD entry; the entry is paid once the count reaches
  // its cost. The counter "AD_" + id is kept for ever. Returns whether the entry was paid.
  static bool CountAdvertisement(const ShopData& entry);
  // The advertisement progress towards `entry` (creating its counter at 0 the first time).
  static int AdProgress(const ShopData& entry);
};
