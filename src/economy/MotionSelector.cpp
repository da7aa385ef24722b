/*
 * Builds two weighted pools of motions and draws from them. Init loads the idle references and
 * then calls Update, which refills both lists from the built-in motions and the inventory and
 * creates new selectors. The selectors hold positions in the lists, not motions, so a list and its
 * selector must change together. Update has to run again before a newly bought motion can be
 * drawn.
 */
#include "economy/MotionSelector.h"

#include <string_view>

#include "platform/assets/AssetStore.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"
#include "profile/PlayerData.h"
#include "schema/ShopCategory.h"
#include "schema/ShopDataList.h"

namespace {

constexpr double kBuiltInWeight = 10;
constexpr double kBoughtWeight = 30;
constexpr int kBuiltInIdleCount = 5;

uint64_t ClockSeed() { return static_cast<uint64_t>(platform::Clock::Current().Now().ticks); }

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

void ResetMotionSelector() { MotionSelector::Reset(); }
PLATFORM_STATIC_RESET(ResetMotionSelector);

}  // namespace

const std::array<const char*, 10>& MotionSelector::AnimRefKeys() {
  static const std::array<const char*, 10> keys = {
      "basic_idle_event_01", "basic_idle_event_02", "basic_idle_event_03", "basic_idle_event_04",
      "basic_idle_event_05", "basic_idle_event_11", "basic_idle_event_12", "basic_idle_event_13",
      "basic_idle_event_14", "basic_idle_event_15"};
  return keys;
}

void MotionSelector::Init() {
  // Must be set before the call to Update below, which returns at once while it is false.
  initComplete = true;
  animRefs = {};
  auto& store = platform::AssetStore::Instance();
  for (size_t i = 0; i < animRefs.size(); ++i) {
    try {
      animRefs[i] = store.Load<platform::AnimationReferenceAsset>(AnimRefKeys()[i]);
    } catch (const std::exception& e) {
      // A missing motion stays empty: drawing it keeps the placeholder clip.
      platform::Debug::LogError(std::string("MotionSelector: ") + e.what());
    }
  }
  Update();
}

void MotionSelector::Update() {
  if (!initComplete) return;
  idleList.clear();
  winList.clear();
  for (int i = 0; i < kBuiltInIdleCount; ++i) idleList.push_back(animRefs[i]);
  winList.emplace_back(kBuiltInWin);

  auto& profile = PlayerData::Instance();
  for (const auto& item : profile.inventory) {
    if (!StartsWith(item.Id, "SHOP")) continue;
    const ShopData* shop =
        profile.shopDataList ? profile.shopDataList->FindShopData(item.Id) : nullptr;
    // Items outside these two categories add nothing, even if they carry motion keys.
    if (!shop || (shop->Category != ShopCategory::Win && shop->Category != ShopCategory::Ready))
      continue;
    // Keys and values pair up by position; a surplus on either side is ignored.
    for (size_t k = 0; k < shop->item_key.size() && k < shop->item_value.size(); ++k) {
      if (shop->item_key[k] == "M_win")
        winList.push_back("basic/" + shop->item_value[k]);
      else if (shop->item_key[k] == "M_idle")
        idleList.push_back(FindAnim("basic/" + shop->item_value[k]));
    }
  }

  idle_selector.emplace(ClockSeed());
  win_selector.emplace(ClockSeed());
  // With one bought idle motion the weights are 5 × 10 + 30 = 80: the bought one is drawn 30 times
  // in 80, each built-in one 10 in 80.
  for (size_t i = 0; i < idleList.size(); ++i)
    idle_selector->Add(static_cast<int>(i), i < kBuiltInIdleCount ? kBuiltInWeight : kBoughtWeight);
  for (size_t i = 0; i < winList.size(); ++i)
    win_selector->Add(static_cast<int>(i), i == 0 ? kBuiltInWeight : kBoughtWeight);
}

MotionSelector::AnimRef MotionSelector::SelectMotionIdle() {
  if (!idle_selector || idle_selector->empty()) return nullptr;
  return idleList[static_cast<size_t>(idle_selector->Next())];
}

std::string MotionSelector::SelectMotionWin() {
  if (!win_selector || win_selector->empty()) return kBuiltInWin;
  return winList[static_cast<size_t>(win_selector->Next())];
}

MotionSelector::AnimRef MotionSelector::FindAnim(const std::string& name) {
  for (const auto& ref : animRefs)
    if (ref && ref->animationName == name) return ref;
  return nullptr;
}

void MotionSelector::Reset() {
  animRefs = {};
  idleList.clear();
  winList.clear();
  idle_selector.reset();
  win_selector.reset();
  initComplete = false;
}
