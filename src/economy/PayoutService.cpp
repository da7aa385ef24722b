#include "economy/PayoutService.h"

#include <charconv>
#include <string_view>

#include "economy/MotionSelector.h"
#include "platform/core/StaticReset.h"
#include "profile/PlayerData.h"
#include "schema/ShopCategory.h"
#include "schema/ShopDataList.h"

namespace {

// The catalogue's numbers are decimal integers; anything else counts as 0.
template <class T>
T ParseNumber(std::string_view text) {
  T value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The category whose entries own the marker of an ownership key, or none for other keys.
bool MarkerCategory(std::string_view key, ShopCategory& category) {
  if (key == "M_win")
    category = ShopCategory::Win;
  else if (key == "M_idle")
    category = ShopCategory::Ready;
  else if (key == "Skin")
    category = ShopCategory::Skin;
  else
    return false;
  return true;
}

void Pay(PlayerData& profile, const ShopData& entry, int multiply) {
  if (entry.Id.rfind("SHOP10", 0) == 0) profile.hasPackageMotion = true;
  for (size_t j = 0; j < entry.item_key.size(); ++j) {
    const std::string& key = entry.item_key[j];
    const std::string& value = j < entry.item_value.size() ? entry.item_value[j] : std::string();
    ShopCategory own;
    if (key == "Gold") {
      // Unsigned 32-bit arithmetic, as the save file stores gold.
      profile.gold += static_cast<uint32_t>(multiply) * ParseNumber<uint32_t>(value);
    } else if (key == "Ticket01" || key == "Ticket02" || key == "Hint") {
      profile.SetInventoryItem(key, multiply * ParseNumber<int32_t>(value));
    } else if (MarkerCategory(key, own)) {
      // An entry's own key marks the entry itself; a bundle's key names the entry it grants.
      profile.SetInventoryItem(entry.Category == own ? entry.Id : value, 1);
    }
  }
}

}  // namespace

void PayoutService::ItemPay(const std::string& id, int multiply) {
  PlayerData& profile = PlayerData::Instance();
  if (profile.shopDataList)
    if (const ShopData* entry = profile.shopDataList->FindShopData(id))
      Pay(profile, *entry, multiply);
  MotionSelector::Update();
  // A failed save is logged and told to the player by the profile; the grant stays in memory.
  profile.Save();
  OnItemPayComplete.Invoke(id);
}

void PayoutService::Reset() { OnItemPayComplete.Clear(); }

namespace {
void ResetPayoutService() { PayoutService::Reset(); }
PLATFORM_STATIC_RESET(ResetPayoutService);
}  // namespace
