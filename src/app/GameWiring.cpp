#include "app/GameWiring.h"

#include "profile/PlayerData.h"
#include "screens/EpisodeLabel.h"
#include "screens/StageLabel.h"
#include "screens/StageList.h"

namespace {
// Early, so the connections exist before any scene wakes.
[[maybe_unused]] const bool registered = platform::EngineSystemRegistry::Register(
    -100, [](platform::Engine&) { return std::make_unique<GameWiring>(); });
}  // namespace

GameWiring::GameWiring() {
  // A raised last open stage (by the level end or the next-level action) reaches the stage
  // lists' copy and every shown label.
  stageListener_ = PlayerData::onStageChanged.Add([](int lastOpenStage) {
    StageList::lastOpenStage = lastOpenStage;
    StageLabel::OnStageChanged();
    EpisodeLabel::OnStageChanged();
  });
}

GameWiring::~GameWiring() { PlayerData::onStageChanged.Remove(stageListener_); }
