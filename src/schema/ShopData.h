#pragma once

#include <string>
#include <vector>

#include "schema/ShopCategory.h"
#include "schema/ShopCostType.h"

// One catalogue entry: what it costs and, as parallel lists of keys and values, what it gives.
class ShopData {
 public:
  // Unique entry id, "SHOP" followed by digits; compared exactly.
  std::string Id;
  // The designer's name; no game logic reads it.
  std::string Name;
  ShopCategory Category = ShopCategory::Day;
  ShopCostType CostType = ShopCostType::Default;
  // Gold price for the gold cost types; advertisement views needed for AD skins and motions.
  float cost = 0.0f;
  // Extra label of a shop cell, shown after a "+".
  std::string bonusText;
  // Item keys ("Gold", "Ticket01", "Ticket02", "Hint", "M_win", "M_idle", "Skin").
  std::vector<std::string> item_key;
  // One value per key, same order; at least as many as item_key.
  std::vector<std::string> item_value;

  template <class V>
  void Reflect(V& v) {
    v.Field("Id", Id);
    v.Field("Name", Name);
    v.Field("Category", Category);
    v.Field("CostType", CostType);
    v.Field("cost", cost);
    v.Field("bonusText", bonusText);
    v.Field("item_key", item_key);
    v.Field("item_value", item_value);
  }
};
