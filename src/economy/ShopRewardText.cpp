/*
 * Builds the reward label's text from the profile's shop list. A static lookup turns an entry's
 * item keys into localised lines in their stored order, and Refresh writes the result to the
 * label. Enabling subscribes to locale changes and draws once, because the language may have
 * changed while the label was hidden; disabling ends the subscription.
 */
#include "economy/ShopRewardText.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"

using platform::Localization;

PLATFORM_REGISTER_COMPONENT(ShopRewardText);

std::string ShopRewardText::GetShopRewardString(const std::string& shopID) {
  const auto& list = PlayerData::Instance().shopDataList;
  const ShopData* entry = list ? list->FindShopData(shopID) : nullptr;
  if (!entry) return "no data";
  const std::string win = Localization::GetString("MAIN_12");
  const std::string idle = Localization::GetString("MAIN_20");
  const std::string skin = Localization::GetString("MAIN_15");
  std::string out;
  const size_t count = entry->item_key.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& key = entry->item_key[i];
    // The value list may be shorter than the key list; a missing amount becomes an empty string
    // instead of a read past the end.
    const std::string value = i < entry->item_value.size() ? entry->item_value[i] : std::string();
    if (key == "Gold")
      out += Localization::GetString("COMMON_44", {value});
    else if (key == "M_win")
      out += win;
    else if (key == "M_idle")
      out += idle;
    else if (key == "Skin")
      out += "<color=#FF6000>" + skin + "</color>";
    else if (key == "Hint")
      out += Localization::GetString("MAIN_18", {value});
    // Every key has its line, an empty one for keys without a description (the tickets).
    if (i + 1 < count) out += "\n";
  }
  return out;
}

void ShopRewardText::OnEnable() {
  // The listener holds a bare this, so OnDisable must remove it by the stored id.
  localeListener_ =
      Localization::OnSelectedLocaleChanged.Add([this](const std::string&) { Refresh(); });
  Refresh();
}

void ShopRewardText::OnDisable() { Localization::OnSelectedLocaleChanged.Remove(localeListener_); }

void ShopRewardText::Refresh() {
  if (rewardText) rewardText->SetText(GetShopRewardString(shopID));
}
