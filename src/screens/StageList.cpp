/*
 * Feeds the recycling list view with one stage button per level of the level table. Awake loads
 * the table, fixes the level count and the shared last open stage, and only then connects the
 * view, which asks for cells by index through SetCell.
 */
#include "screens/StageList.h"

#include <algorithm>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/RecyclingListView.h"
#include "play/LevelData.h"
#include "profile/PlayerData.h"
#include "screens/StageCell.h"

PLATFORM_REGISTER_COMPONENT(StageList);

int StageList::lastOpenStage = 0;

namespace {
void ResetStageListStatics() { StageList::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetStageListStatics);
}  // namespace

void StageList::ResetStatics() { lastOpenStage = 0; }

void StageList::Awake() {
  platform::RecyclingListView* view =
      listView ? listView.get() : gameObject().GetComponent<platform::RecyclingListView>();
  try {
    if (!stageData) stageData = LevelData::Load(stageDataAddress);
    const auto& table = stageData;
    stageCount = static_cast<int>(table->levelData.size());
  } catch (const std::exception& e) {
    // A table that fails to load is logged and gives an empty list, and the rest of Awake still
    // runs.
    platform::Debug::LogError(std::string("stage list: ") + e.what());
    stageCount = 0;
  }
  // A stored stage beyond the table (a save from a version with more levels) opens the last one.
  lastOpenStage = std::clamp(PlayerData::Instance().LastOpenStage, 0, std::max(stageCount - 1, 0));
  // Comes last because the view may ask for the count and cells at once, and cells read
  // lastOpenStage.
  if (view) view->SetDataSource(this);
}

void StageList::SetCell(platform::GameObject& cell, int index) {
  if (auto* stage = cell.GetComponentInChildren<StageCell>(true)) stage->ConfigureCell(index);
}
