/*
 * Keeps the ink gauge in step with the budget of a stroke and runs the hint, preview, home and
 * shop buttons around the drawing area. OnEnable takes the level index, the back-key slot and the
 * payout listener; Start relies on that index when it fills the gauge, hint count and prices and
 * looks up the level's tutorial. While a stroke is drawn, UseInk charges the budget and redraws
 * the gauge through UpdateInk, until SetupInk refills it. A hint from the stock and a hint for
 * gold both end in HintShown, which sets the shared LevelManager::UseHint flag that Start and
 * Setup read.
 */
#include "screens/ReadyPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "services/AnalyticsEventManager.h"

PLATFORM_REGISTER_COMPONENT(ReadyPopup);

// Clears the warning latch together with the animation, so that the next stroke can warn again in
// UpdateInk.
void ReadyPopup::SetupInk(int inkTotal) {
  if (gaugeAnimator) gaugeAnimator->SetTrigger("off");
  isGaugeWarning = false;
  ink_.Setup(inkTotal);
  if (inkText) inkText->SetText("100");
  if (inkContainer) {
    // The frame grows with the budget up to 100 units and then stays at full height: with
    // maxInkContainer 800, a budget of 50 gives 400, and 100 or 150 both give 800.
    const float height =
        static_cast<float>(std::min(inkTotal, 100)) / 100.0f * static_cast<float>(maxInkContainer);
    inkContainer->SetSizeWithCurrentAnchors(1, height);
  }
  if (inkGauge) inkGauge->SetAnchors(inkGauge->anchorMin, {inkGauge->anchorMax.x, 1.0f});
}

float ReadyPopup::UseInk(float distance) {
  // With the budget already spent there is nothing to charge, and the gauge keeps its last state.
  if (TotalInk <= 0.0f) return TotalInk;
  const float left = ink_.Use(distance);
  UpdateInk();
  return left;
}

void ReadyPopup::UpdateInk() {
  const float f = ink_.Fraction();
  // Rounded down, so 100 shows only for a full budget: a fraction of 0.339 reads 33.
  if (inkText) inkText->SetText(std::to_string(static_cast<int>(std::floor(f * 100.0f))));
  if (inkGauge) inkGauge->SetAnchors(inkGauge->anchorMin, {inkGauge->anchorMax.x, f});
  // The flag lets the trigger through once; without it each further charge below a third would
  // start the animation again.
  if (f <= 0.33f && !isGaugeWarning) {
    isGaugeWarning = true;
    if (gaugeAnimator) gaugeAnimator->SetTrigger("on");
  }
}

void ReadyPopup::SetButton(bool enable) {
  for (const auto& group : btnGroup) {
    if (!group) continue;
    group->alpha = enable ? 1.0f : 0.5f;
    group->interactable = enable;
    group->blocksRaycasts = enable;
    // The group's own image is switched too, so that a dimmed button's picture does not catch
    // touches meant for the drawing area.
    if (auto* image = group->gameObject().GetComponent<platform::Image>())
      image->raycastTarget = enable;
  }
}

void ReadyPopup::SetupHistorySize(platform::Color color) {
  if (inkHistoryArrow) inkHistoryArrow->color = color;
  if (!inkGaugeHistory) return;
  inkGaugeHistory->gameObject().SetActive(true);
  const float max = static_cast<float>(maxInkContainer);
  // The marker stands at the level the fill had left after that weapon: with InkSize 100, 25 units
  // used and a height of 800, it sits at 800 - 200 = 600.
  inkGaugeHistory->SetAnchoredPosition(
      {0.0f, max - LevelManager::swordShapeHistoryInkSize / static_cast<float>(InkSize) * max});
}

// ---- the screen around the drawing area ----

namespace {

// Returns a reference, so the decrement in UseHint changes the entry itself and not a copy.
InventoryItem& HintEntry() { return PlayerData::Instance().SetInventoryItem("Hint", 0); }

// Null stands both for a catalogue that is not there and for an unknown id; callers must check
// before reading the price.
const ShopData* FindEntry(const std::string& id) {
  const auto& profile = PlayerData::Instance();
  return profile.shopDataList ? profile.shopDataList->FindShopData(id) : nullptr;
}

// The entry's cost in whole gold.
uint32_t Cost(const ShopData& entry) {
  // Rounds to the nearest whole number, so 99.5 becomes 100. Zero and negative costs give 0, which
  // keeps a negative number out of the unsigned cast.
  return entry.cost > 0 ? static_cast<uint32_t>(std::lround(entry.cost)) : 0u;
}

}  // namespace

void ReadyPopup::Awake() {
  if (btnShowHint) btnShowHint->onClick.Add([this] { UseHint(); });
  if (btnHintGold) btnHintGold->onClick.Add([this] { OnHintGold(); });
  if (btnHintGoldSale) btnHintGoldSale->onClick.Add([this] { UseHintGold(true); });
  if (btnPreview) btnPreview->onClick.Add([this] { OnPreview(); });
  if (btnHome) btnHome->onClick.Add([this] { GotoHome(); });
  if (btnShop) btnShop->onClick.Add([this] { GotoShop(); });
}

namespace {

// The ready screen's back action; a named type so the screen can tell its own action in the
// slot when it closes.
struct ReadyBack {
  platform::Ref<ReadyPopup> self;
  // An empty self still leads home; only the reported level falls back to 0.
  void operator()() const {
    AnalyticsEventManager::Ready(self ? self->currentLevel : 0, EventType::Close);
    StateHelper::GotoHomeStatic();
  }
};

}  // namespace

void ReadyPopup::OnEnable() {
  MainManager::pressBack = ReadyBack{platform::Ref<ReadyPopup>(this)};
  LevelManager::GameStarTime = static_cast<float>(platform::Time::realtimeSinceStartup());
  // Must come before the clear data and the events below, which are looked up and reported by this
  // index.
  if (MainManager* main = MainManager::instance.get()) currentLevel = main->currentLevel;
  auto& profile = PlayerData::Instance();
  auto& clear = profile.GetClearData(currentLevel);
  // The flag is set and saved along with the event, so that opening the same level again does not
  // report a first start twice.
  if (!clear.IsStartFirst) {
    clear.IsStartFirst = true;
    AnalyticsEventManager::GameStartFirst(currentLevel);
    profile.Save();
  }
  AnalyticsEventManager::Ready(currentLevel, EventType::Total);
  payListener_ =
      PayoutService::OnItemPayComplete.Add([this](const std::string& id) { OnItemPay(id); });
}

// Another screen may already have put its own action in the slot. The type test and the comparison
// with this screen leave such an action alone.
void ReadyPopup::OnDisable() {
  PayoutService::OnItemPayComplete.Remove(payListener_);
  // Its back action goes with the screen: left in the slot it would send the back key of the
  // next screen (the shop it opened) home as if from here.
  if (const auto* back = MainManager::pressBack.target<ReadyBack>(); back && back->self == this)
    MainManager::pressBack = nullptr;
}

void ReadyPopup::Start() {
  if (!animator) animator = gameObject().GetComponent<platform::Animator>();
  if (animator) animator->Update(0.0f);
  if (LevelManager::UseHint && skribe) skribe->LoadHint();
  Setup(InkSize);
  HintEntry();
  if (hintMy) hintMy->SetActive(true);
  ShowHintCount();
  ShowHintPrices();
  if (btnShowHint) btnShowHint->SetInteractable(!LevelManager::UseHint);
  // The level's tutorial overlay, when it names one.
  try {
    // A level that cannot be loaded or looked up costs only the overlay: the exception ends as a
    // warning and the screen stays usable.
    const Level* level = LevelData::Load()->Find(currentLevel);
    MainManager* main = MainManager::instance.get();
    if (level && main && level->tutorial.RuntimeKeyIsValid() &&
        platform::AssetStore::Instance().Exists(level->tutorial.address())) {
      // OpenTutorial takes no argument, so the overlay to open has to be set first.
      main->currentTutorial = level->tutorial;
      main->OpenTutorial();
    }
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("ready screen: ") + e.what());
  }
}

void ReadyPopup::Setup(int inkTotal) {
  SetupInk(inkTotal);
  if (LevelManager::UseHint)
    SetupHintSize();
  else if (inkGaugeHint)
    inkGaugeHint->gameObject().SetActive(false);
}

void ReadyPopup::SetupHintSize() {
  // The percentage is drawn opaque to stay readable, while the arrow keeps the translucency of
  // hintColor.
  if (inkHintText) {
    platform::Color c = hintColor;
    c.a = 1.0f;
    inkHintText->color = c;
  }
  if (inkHintArrow) inkHintArrow->color = hintColor;
  if (!inkGaugeHint) return;
  inkGaugeHint->gameObject().SetActive(true);
  const float max = static_cast<float>(maxInkContainer);
  // The share of the budget the hint's stroke needs. With InkSizeHint 25, InkSize 100 and a height
  // of 800 it is 0.25: the marker sits at 600 and the text reads 75, the percentage left over.
  const float share = LevelManager::InkSizeHint / static_cast<float>(InkSize);
  inkGaugeHint->SetAnchoredPosition({0.0f, max - share * max});
  if (inkHintText) inkHintText->SetText(std::to_string(static_cast<int>(100.0f - share * 100.0f)));
}

void ReadyPopup::ShowHintCount() {
  if (hintCount) hintCount->SetText("x" + std::to_string(HintEntry().Count));
}

void ReadyPopup::ShowHintPrices() {
  // A missing entry is only logged; the label keeps the text it had.
  auto show = [](platform::Text* text, const char* id) {
    if (!text) return;
    if (const ShopData* entry = FindEntry(id))
      text->SetText(std::to_string(Cost(*entry)));
    else
      platform::Debug::LogError(std::string("hint entry ") + id + " is missing from the catalogue");
  };
  show(hintPriceText.get(), "SHOP604");
  show(hintSalePriceText.get(), "SHOP603");
}

// The common end of both ways to get a hint. Payment is the caller's task and comes first.
void ReadyPopup::HintShown() {
  LevelManager::UseHint = true;
  if (skribe) skribe->LoadHint();
  SetupHintSize();
  // The outline is on screen now; a second hint would show the same one again.
  if (btnShowHint) btnShowHint->SetInteractable(false);
}

void ReadyPopup::UseHint() {
  InventoryItem& hint = HintEntry();
  // Without stock the shop opens and nothing is charged, saved or reported.
  if (hint.Count <= 0) {
    if (MainManager* main = MainManager::instance.get()) main->OpenInGameHintShop();
    return;
  }
  hint.Count -= 1;
  HintShown();
  ShowHintCount();
  PlayerData::Instance().Save();
  AnalyticsEventManager::Ready(currentLevel, EventType::Hint);
}

void ReadyPopup::UseHintGold(bool isSale) {
  const std::string id = isSale ? "SHOP603" : "SHOP604";
  auto& profile = PlayerData::Instance();
  const ShopData* entry = FindEntry(id);
  if (!entry) {
    platform::Debug::LogError("hint entry " + id + " is missing from the catalogue");
    return;
  }
  const uint32_t cost = Cost(*entry);
  // Tested before anything changes, so the subtraction below cannot go under zero: with 80 gold
  // and a cost of 100 the overlay opens and the profile stays as it was.
  if (profile.gold < cost) {
    if (MainManager* main = MainManager::instance.get()) main->OpenNotEnoughGold();
    return;
  }
  // The time of the purchase: the shop's sale cell counts its hourly cooldown from it.
  if (isSale) profile.lastDailyHintSale = platform::Clock::Current().Now();
  // Moving from 1 to 2 makes the event go out for one purchase and not for the next.
  if (profile.afterFirstGold == 1) {
    profile.afterFirstGold = 2;
    AnalyticsEventManager::AfterFirstGold(id);
  }
  AnalyticsEventManager::BuyReward(EventType::Gold, id);
  profile.gold -= cost;
  // Saved now: the level record reports this balance, so a restart must not refund it.
  SaveProfile();
  // The display gets the new balance, the listeners of OnGoldUse the amount spent.
  GoldUpdater::UpdateGold(profile.gold);
  GoldUpdater::OnGoldUse.Invoke(cost);
  HintShown();
  if (hintMy) hintMy->SetActive(false);
  AnalyticsEventManager::Ready(currentLevel, EventType::Hint);
}

// The id is ignored: the count is read afresh from the profile, whatever was paid out.
void ReadyPopup::OnItemPay(const std::string&) { ShowHintCount(); }

void ReadyPopup::OnPreview() {
  AnalyticsEventManager::Ready(currentLevel, EventType::Preview);
  if (MainManager* main = MainManager::instance.get()) main->GameStartPreview();
}

// Reports the same Close event as the back key, so both ways out count alike.
void ReadyPopup::GotoHome() {
  AnalyticsEventManager::Ready(currentLevel, EventType::Close);
  StateHelper::GotoHomeStatic();
}

void ReadyPopup::GotoShop() {
  AnalyticsEventManager::Ready(currentLevel, EventType::Shop);
  StateHelper::GotoGoldShopStatic();
}
