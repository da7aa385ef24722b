#pragma once

#include <string_view>

#include "platform/assets/ComponentReflection.h"

// The popup kinds of the popup slot. Value 0 is no popup; every other value selects the popup
// asset at position value - 1 of MainManager::popupRefs.
enum class Popup : int {
  None = 0,
  Home = 1,
  Shop = 2,
  Character = 3,
  Ready = 4,
  Pause = 5,
  ResultSuccess = 6,
  ResultFail = 7,
  Description = 8,
  StageList = 9,
  Setting = 10,
  Language = 11,
  Shop_Play = 12,
  Reserved = 13,  // never opened
  Vip = 14,
  DailyReward = 15,
  HintShop = 16,
};

PLATFORM_ENUM_NAMES(Popup, "None", "Home", "Shop", "Character", "Ready", "Pause", "ResultSuccess",
                    "ResultFail", "Description", "StageList", "Setting", "Language", "Shop_Play",
                    "Reserved", "Vip", "DailyReward", "HintShop");

// Number of popup assets (values 1 to 16).
inline constexpr int kPopupAssetCount = 16;

// The popup's name as data and tools write it ("?" for a value outside the enumeration).
inline std::string_view PopupName(Popup popup) {
  const auto& names = platform::EnumNames<Popup>::names;
  const auto i = static_cast<size_t>(popup);
  return i < names.size() ? names[i] : "?";
}
