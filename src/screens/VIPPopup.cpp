/*
 * Pays out the daily VIP reward and switches the popup between its claimable and received looks.
 * The date stored in the profile decides everything: each path to the reward checks it, and
 * UpdateUI derives the button, the badge and the back key from it.
 */
#include "screens/VIPPopup.h"

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "screens/RewardFly.h"
#include "services/AnalyticsEventManager.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(VIPPopup);

namespace {

constexpr int kRewardSound = 3;

bool RewardAvailable() {
  // Compares calendar days, not elapsed hours: a claim at 23:50 allows the next at 00:10. A stored
  // date later than today counts as claimed.
  return PlayerData::Instance().lastVipReward.Date() < platform::Clock::Current().Today();
}

}  // namespace

// The popup is made each time it opens, so its buttons are bound once.
void VIPPopup::Awake() {
  if (btnGet) btnGet->onClick.Add([this] { GetReward(); });
  if (btnClose) btnClose->onClick.Add([this] { OnCloseBtn(); });
}

void VIPPopup::OnEnable() { UpdateUI(); }

void VIPPopup::UpdateUI() {
  MainManager::pressBack = [] {
    if (MainManager::instance) MainManager::instance->ClosePopup();
  };
  const bool available = RewardAvailable();
  if (received) received->SetActive(!available);
  if (btnGet) btnGet->gameObject().SetActive(available);
  if (available)
    MainManager::pressBack = [self = platform::Ref<VIPPopup>(this)] {
      if (self) self->GetReward();
    };
}

void VIPPopup::GetReward() {
  if (!RewardAvailable()) return;
  AnalyticsEventManager::BuyReward(EventType::VIP, "");
  auto& profile = PlayerData::Instance();
  // Stored before the payout, so a second call made during it already finds today's reward taken.
  profile.lastVipReward = platform::Clock::Current().Today();
  PayoutService::ItemPay(kShopId, 1);
  const auto& list = profile.shopDataList;
  // The entry is needed only for the flying reward; without it the payout above still stands.
  if (const ShopData* entry = list ? list->FindShopData(kShopId) : nullptr)
    RewardFly::Emit(*entry, 1, transform().position());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(kRewardSound);
  UpdateUI();
}

void VIPPopup::OnCloseBtn() {
  if (RewardAvailable()) {
    // The first press claims and leaves the popup open; the next one closes it.
    GetReward();
    return;
  }
  if (MainManager::instance) MainManager::instance->ClosePopup();
}
