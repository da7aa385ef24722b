/*
 * Runs the three-tab shop screen and its grid of motion cells. Awake hooks the tab buttons and the
 * outside requests, opens tab 0, builds the grid and then publishes the live instance, through
 * which the static calls reach the screen. Completed payouts and profile replacements end in the
 * same refresh of the motion cells and the bundle label. The grid cells keep pointers into the
 * catalogue's list, so its entries must stay in place while the cells live.
 */
#include "screens/ShopMenu.h"

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "profile/GpgsManager.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "screens/ShopMotionItem.h"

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
  replacedListener_ = GpgsManager::OnProfileReplaced.Add([] { UpdateMotion(); });
  Select(0);
  BuildMotionGrid();
  instance = this;
}

void ShopMenu::OnEnable() {
  // Set on each showing, because the back handler is one shared slot that another screen may have
  // taken meanwhile.
  MainManager::pressBack = [] {
    if (MainManager* main = MainManager::instance.get()) main->ChangeState(State::Main);
  };
  UpdatePackageText();
}

void ShopMenu::OnDestroy() {
  PayoutService::OnItemPayComplete.Remove(payListener_);
  StateHelper::OnSelectShopTab.Remove(tabRequestListener_);
  GpgsManager::OnProfileReplaced.Remove(replacedListener_);
  for (auto& [button, id] : tabListeners_)
    if (button) button->onClick.Remove(id);
  tabListeners_.clear();
  // Cleared only if it still points here, so that destroying an old shop does not unregister a
  // newer one.
  if (instance.get() == this) instance = nullptr;
}

// The selected tab sits at height 0 and the others 20 units lower. The size checks let the
// screen's lists hold fewer than three entries.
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
  // Switched off before copying, so each copy can be named and placed before it is activated.
  motionTemplate->gameObject().SetActive(false);
  int k = 0;
  for (const ShopData& data : profile.shopDataList->shopDatas) {
    if (data.Category != ShopCategory::Win && data.Category != ShopCategory::Ready) continue;
    platform::GameObject* go =
        scene->Instantiate(motionTemplate->gameObject(), &motionContents->gameObject());
    go->setName(data.Id);
    // Columns are centred on x = 0. For k = 4 the column is 1 and the row 1, so x = 230 - 230 = 0
    // and y = -270 - 150 = -420.
    if (auto* r = go->GetComponent<platform::RectTransform>())
      r->anchoredPosition = {static_cast<float>(k % 3) * kMotionColumnStep - kMotionColumnStep,
                             static_cast<float>(k / 3) * -kMotionRowStep + kMotionTopY};
    go->SetActive(true);
    auto* cell = go->GetComponent<ShopMotionItem>();
    cell->ConfigureCell(&data);
    motionItems.emplace_back(cell);
    ++k;
  }
  // Rounds up to whole rows: 7 cells give 9 / 3 = 3 rows and a height of 825, and no cells give 0.
  const int rows = (k + 2) / 3;
  motionContents->sizeDelta.y = kMotionRowHeight * static_cast<float>(rows);
}

void ShopMenu::OnItemPayComplete() {
  // Null tells a cell to keep its entry and only derive its state again.
  for (auto& cell : motionItems)
    if (cell) cell->ConfigureCell(nullptr);
  UpdatePackageText();
}

void ShopMenu::UpdatePackageText() {
  if (packageMotionText) packageMotionText->SetActive(!PlayerData::Instance().hasPackageMotion);
}
