/*
 * Feeds a recycling list with episode cards. Awake registers this object as the data source,
 * groups the level table by episode, and works out the card count and the scroll target; the list
 * then has SetCell fill a card for a position. Positions run opposite to episodes, so position 0
 * is the coming-soon card and the last position is episode 0.
 */
#include "screens/EpisodeList.h"

#include <algorithm>

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingListView.h"
#include "play/LevelData.h"
#include "profile/PlayerData.h"
#include "screens/EpisodeCell.h"
#include "screens/StageList.h"

PLATFORM_REGISTER_COMPONENT(EpisodeList);

platform::RecyclingListView* EpisodeList::view() const {
  return listView ? listView.get() : gameObject().GetComponent<platform::RecyclingListView>();
}

void EpisodeList::Awake() {
  if (btnClose)
    btnClose->onClick.Add([] {
      if (MainManager::instance) MainManager::instance->ClosePopup();
    });
  platform::RecyclingListView* list = view();
  if (list) list->SetDataSource(this);
  episodes.clear();
  try {
    if (!stageData) stageData = LevelData::Load(stageDataAddress);
    const auto& table = stageData;
    for (const Level& level : table->levelData) episodes[level.episodeIdx].push_back(level);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("episode list: ") + e.what());
  }
  // The extra one is the coming-soon card, which is the sole card when the table fails to load.
  episodeCount = static_cast<int>(episodes.size()) + 1;
  // A stored stage beyond the table (a save from a version with more levels) opens the last one.
  const int stages = stageData ? static_cast<int>(stageData->levelData.size()) : 0;
  // The inner max matters for an empty table: std::clamp needs an upper bound no lower than 0.
  StageList::lastOpenStage =
      std::clamp(PlayerData::Instance().LastOpenStage, 0, std::max(stages - 1, 0));
  if (!list) return;
  // Bring the card of the furthest unlocked level to the bottom once the cells exist.
  const int position = episodeCount - 1 - StageList::lastOpenStage / 10;
  // With 13 cards and lastOpenStage 47 the position is 13 - 1 - 4 = 8, the card of episode 4.
  platform::Ref<platform::RecyclingListView> ref(list);
  builtListener_ = list->onBuilt.Add([this, ref, position] {
    if (auto* l = ref.get()) {
      // Removed on the first build, so later builds do not scroll the list again.
      l->onBuilt.Remove(builtListener_);
      l->JumpToBottom(position);
    }
  });
}

void EpisodeList::OnDestroy() {
  if (auto* list = view()) list->onBuilt.Remove(builtListener_);
}

void EpisodeList::OnEnable() {
  MainManager::pressBack = [] {
    if (MainManager::instance) MainManager::instance->ClosePopup();
  };
}

void EpisodeList::SetCell(platform::GameObject& cell, int position) {
  auto* card = cell.GetComponentInChildren<EpisodeCell>(true);
  if (!card) return;
  const int episode = episodeCount - 1 - position;
  platform::AssetReference deco;
  // Decorations repeat: with 5 of them, episode 7 takes 7 % 5 = 2.
  if (!decos.empty()) deco = decos[static_cast<size_t>(episode) % decos.size()];
  card->ConfigureCell(episode, deco, position == 0);
}
