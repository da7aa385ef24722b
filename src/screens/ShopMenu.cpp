#include "screens/ShopMenu.h"

#include "economy/PayoutService.h"
#include "economy/ShopRewardText.h"
#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "screens/ShopItemCell.h"

PLATFORM_REGISTER_COMPONENT(ShopMenu);

platform::Ref<ShopMenu> ShopMenu::instance;

namespace {
void ResetShopMenuStatics() { ShopMenu::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetShopMenuStatics);
}  // namespace

void ShopMenu::ResetStatics() { instance = nullptr; }

void ShopMenu::SelectTab(int i) {
  if (i < 0 || i > 2) return;
  if (ShopMenu* menu = instance.get()) menu->Select(i);
}

void ShopMenu::UpdateMotion() {
  if (ShopMenu* menu = instance.get()) menu->OnItemPayComplete();
}

void ShopMenu::Awake() {
  payListener_ =
      PayoutService::OnItemPayComplete.Add([this](const std::string&) { OnItemPayComplete(); });
  const std::pair<platform::Ref<platform::Button>, int> tabs[] = {
      {btnPackage, 0}, {btnGold, 1}, {btnBackground, 2}};
  for (const auto& [button, index] : tabs)
    if (button)
      tabListeners_.emplace_back(button, button->onClick.Add([this, i = index] { Select(i); }));
  tabRequestListener_ = StateHelper::OnSelectShopTab.Add([](int tab) { SelectTab(tab); });
  Select(0);
  BuildMotionGrid();
  instance = this;
}

void ShopMenu::OnEnable() {
  MainManager::pressBack = [] {
    if (MainManager* main = MainManager::instance.get()) main->ChangeState(State::Main);
  };
  UpdatePackageText();
}

void ShopMenu::OnDestroy() {
  PayoutService::OnItemPayComplete.Remove(payListener_);
  StateHelper::OnSelectShopTab.Remove(tabRequestListener_);
  for (auto& [button, id] : tabListeners_)
    if (button) button->onClick.Remove(id);
  tabListeners_.clear();
  if (instance.get() == this) instance = nullptr;
}

void ShopMenu::Select(int s) {
  selected_ = s;
  for (int t = 0; t < 3; ++t) {
    const auto i = static_cast<size_t>(t);
    if (i < rect.size() && rect[i]) rect[i]->anchoredPosition.y = t == s ? 0.0f : -20.0f;
    if (i < bg.size() && bg[i]) bg[i]->color = t == s ? selectedColor : platform::Color::White();
    if (i < contents.size() && contents[i]) contents[i]->SetActive(t == s);
  }
}

void ShopMenu::BuildMotionGrid() {
  const PlayerData& profile = PlayerData::Instance();
  if (!profile.shopDataList || !motionContents || !motionTemplate) return;
  platform::Scene* scene = gameObject().scene();
  if (!scene) return;
  int k = 0;
  for (const ShopData& data : profile.shopDataList->shopDatas) {
    if (data.Category != ShopCategory::Win && data.Category != ShopCategory::Ready) continue;
    platform::GameObject* cell = scene->Instantiate(*motionTemplate, &motionContents->gameObject());
    cell->setName(data.Id);
    if (auto* r = cell->GetComponent<platform::RectTransform>())
      r->anchoredPosition = {static_cast<float>(k % 3) * kMotionColumnStep - kMotionColumnStep,
                             static_cast<float>(k / 3) * -kMotionRowStep + kMotionTopY};
    ConfigureMotion(*cell, data);
    cell->SetActive(true);
    motionItems.emplace_back(cell);
    ++k;
  }
  const int rows = (k + 2) / 3;
  motionContents->sizeDelta.y = kMotionRowHeight * static_cast<float>(rows);
}

void ShopMenu::ConfigureMotion(platform::GameObject& cell, const ShopData& data) {
  // Until the motion cells of the character screens exist, a motion is offered through the
  // general shop cell: its price or advertisement flow pays the motion's ownership marker. An
  // owned motion shows so and cannot be bought again.
  auto* item = cell.GetComponent<ShopItemCell>();
  if (!item) return;
  item->shopID = data.Id;
  item->currentData = &data;
  if (auto* label = cell.GetComponentInChildren<ShopRewardText>(true)) label->shopID = data.Id;
  if (auto* name = cell.FindChild("Btn/Name"))
    if (auto* text = name->GetComponent<platform::Text>())
      text->SetText(data.item_value.empty() ? std::string() : data.item_value[0]);
  const bool owned = PlayerData::Instance().GetInventoryItem(data.Id) != nullptr;
  if (auto* owner = cell.FindChild("Btn/Owned")) owner->SetActive(owned);
  // One price look per way of obtaining the motion: gold, an advertisement, free, in a bundle.
  const ShopCostType type = data.CostType;
  const std::pair<const char*, bool> prices[] = {
      {"Btn/Price", type == ShopCostType::Gold || type == ShopCostType::GoldDay},
      {"Btn/PriceAD", type == ShopCostType::AD || type == ShopCostType::ADDay},
      {"Btn/PriceFree", type == ShopCostType::Free || type == ShopCostType::FreeDay},
      {"Btn/PricePackage", type == ShopCostType::Package}};
  for (const auto& [path, shown] : prices)
    if (auto* price = cell.FindChild(path)) price->SetActive(shown && !owned);
  item->locked = owned;
  if (item->isStart) item->ConfigureCell(&data);
}

void ShopMenu::OnItemPayComplete() {
  const PlayerData& profile = PlayerData::Instance();
  for (auto& ref : motionItems) {
    platform::GameObject* cell = ref.get();
    if (!cell || !profile.shopDataList) continue;
    if (const ShopData* data = profile.shopDataList->FindShopData(cell->name()))
      ConfigureMotion(*cell, *data);
  }
  UpdatePackageText();
}

void ShopMenu::UpdatePackageText() {
  if (packageMotionText) packageMotionText->SetActive(!PlayerData::Instance().hasPackageMotion);
}
