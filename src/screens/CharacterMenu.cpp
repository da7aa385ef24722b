/*
 * Fills a three-column grid with one cell per skin entry of the catalogue and tracks the cell in
 * use. Awake registers the instance and hides the template, and Start clones it. After that cells
 * are only reconfigured: the old one on a skin change, the whole list after the profile is
 * replaced.
 */
#include "screens/CharacterMenu.h"

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/RectTransform.h"
#include "profile/GpgsManager.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "screens/ShopSkinItem.h"

PLATFORM_REGISTER_COMPONENT(CharacterMenu);

platform::Ref<CharacterMenu> CharacterMenu::instance;

namespace {
void ResetCharacterMenuStatics() { CharacterMenu::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetCharacterMenuStatics);
}  // namespace

void CharacterMenu::ResetStatics() { instance.reset(); }

void CharacterMenu::Awake() {
  instance = this;
  // The menu outlives its showings: a cloud load while it is hidden refreshes it too.
  replacedListener_ = GpgsManager::OnProfileReplaced.Add([] { RefreshSkin(); });
  if (itemTemplate) itemTemplate->gameObject().SetActive(false);
}

// The grid is made on the menu's first frame, once the profile and its catalogue are loaded.
void CharacterMenu::Start() { BuildGrid(); }

void CharacterMenu::BuildGrid() {
  if (!itemTemplate) return;
  const auto& list = PlayerData::Instance().shopDataList;
  platform::Scene* scene = gameObject().scene();
  if (!list || !scene) return;
  platform::GameObject* parent =
      Contents ? &Contents->gameObject() : itemTemplate->gameObject().parent();
  // Counts skins, not catalogue entries, so skipped categories leave no gaps. The fifth skin (k =
  // 4) lands in column 1, row 1: x = 230 - 230 = 0, y = -270 - 150 = -420.
  int k = 0;
  for (const ShopData& entry : list->shopDatas) {
    if (entry.Category != ShopCategory::Skin) continue;
    platform::GameObject* go = scene->Instantiate(itemTemplate->gameObject(), parent);
    go->setName("Skin" + std::to_string(k));
    // The template has been inactive since Awake, so each copy is switched on.
    go->SetActive(true);
    if (auto* rt = go->GetComponent<platform::RectTransform>())
      rt->SetAnchoredPosition({static_cast<float>(k % 3) * kColumnStep + kFirstColumn,
                               static_cast<float>(k / 3) * kRowStep + kFirstRow});
    auto* cell = go->GetComponent<ShopSkinItem>();
    cell->ConfigureCell(&entry, k);
    if (cell->isUsed) usedItem = cell;
    itemList.emplace_back(cell);
    ++k;
  }
  if (Contents) {
    auto size = Contents->sizeDelta;
    // Rounds up to whole rows: 7 skins give (7 + 2) / 3 = 3 rows, 825 high.
    size.y = kRowHeight * static_cast<float>((k + 2) / 3);
    Contents->SetSizeDelta(size);
  }
}

void CharacterMenu::OnEnable() {
  skinListener_ = PlayerData::onSkinChange.Add([this] { OnSkinChange(); });
  MainManager::pressBack = [] {
    // Cleared first, so that a handler set during ChangeState is kept.
    MainManager::pressBack = nullptr;
    if (MainManager::instance) MainManager::instance->ChangeState(State::Main);
  };
}

void CharacterMenu::OnDisable() { PlayerData::onSkinChange.Remove(skinListener_); }

void CharacterMenu::OnDestroy() {
  GpgsManager::OnProfileReplaced.Remove(replacedListener_);
  // Another menu may have registered itself since; its reference must stay.
  if (instance == this) instance.reset();
}

void CharacterMenu::OnSkinChange() {
  // The old cell is reconfigured before usedItem moves on. An index outside the list leaves
  // usedItem as it was.
  if (usedItem) usedItem->ConfigureCell(nullptr, -1);
  const int i = ShopSkinItem::usedIdx;
  if (i >= 0 && i < static_cast<int>(itemList.size())) usedItem = itemList[i];
}

void CharacterMenu::RefreshSkin() {
  CharacterMenu* menu = instance.get();
  if (!menu) return;
  for (auto& cell : menu->itemList)
    if (cell) {
      cell->ConfigureCell(nullptr, -1);
      if (cell->isUsed) menu->usedItem = cell;
    }
}
