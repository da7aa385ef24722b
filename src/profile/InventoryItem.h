#pragma once

#include <cstdint>
#include <string>

// One inventory entry: an inventory code (a shop entry id such as "SHOP801", or a consumable or
// marker code such as "Hint") and its count.
class InventoryItem {
 public:
  InventoryItem() = default;
  InventoryItem(std::string id, int32_t count) : Id(std::move(id)), Count(count) {}

  std::string Id;
  int32_t Count = 0;

  bool operator==(const InventoryItem&) const = default;
};
