/*
 * Holds the gold events and the last announced balance as statics, and empties them through the
 * static reset.
 */
#include "profile/GoldUpdater.h"

#include "platform/core/StaticReset.h"

platform::Event<uint32_t> GoldUpdater::OnGoldChange;
platform::Event<uint32_t> GoldUpdater::OnGoldUse;
platform::Event<uint32_t> GoldUpdater::OnGoldGet;
uint32_t GoldUpdater::lastGold = 0;

namespace {

void ResetGoldUpdater() {
  GoldUpdater::OnGoldChange.Clear();
  GoldUpdater::OnGoldUse.Clear();
  GoldUpdater::OnGoldGet.Clear();
  GoldUpdater::lastGold = 0;
}
PLATFORM_STATIC_RESET(ResetGoldUpdater);

}  // namespace

void GoldUpdater::UpdateGold(uint32_t gold) {
  // Listeners run while lastGold still holds the previous balance.
  OnGoldChange.Invoke(gold);
  lastGold = gold;
}
