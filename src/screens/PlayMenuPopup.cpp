/*
 * Runs the in-game HUD: target counters, stars and the retry, preview-back and pause buttons.
 * While the ready screen is up, a coroutine builds the counters over several frames; OnLevelInit
 * keeps them if they match the level and otherwise rebuilds them. During the run OnTargetRemoved
 * updates the counters, while GetStar launches a star and OnStarArrived lights its slot. The level
 * listeners last from Awake to OnDestroy, the star listeners from OnEnable to OnDisable.
 */
#include "screens/PlayMenuPopup.h"

#include <algorithm>

#include "economy/ParticleFly.h"
#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneApi.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/CharacterLink.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/ZorTargetEnemy.h"
#include "play/ZorTargetItem.h"
#include "screens/TargetItemCell.h"

PLATFORM_REGISTER_COMPONENT(PlayMenuPopup);

namespace {
void ResetPlayMenuStatics() { PlayMenuPopup::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetPlayMenuStatics);

// The kind of a removed target (a ZorTargetItem or a ZorTargetEnemy); -1 for any other object.
int TargetKind(ZorObject* target) {
  if (auto* item = dynamic_cast<ZorTargetItem*>(target)) return static_cast<int>(item->targetType);
  if (auto* enemy = dynamic_cast<ZorTargetEnemy*>(target))
    return static_cast<int>(enemy->targetType);
  return -1;
}
}  // namespace

void PlayMenuPopup::Awake() {
  if (btnRetry)
    btnRetry->onClick.Add([] {
      if (LevelManager::isPreview) {
        MainManager* main = MainManager::instance.get();
        if (CharacterLink* character = main ? main->character() : nullptr) character->PreviewPlay();
      } else {
        StateHelper::RetryStatic();
      }
    });
  if (btnPreviewBack) btnPreviewBack->onClick.Add([] { StateHelper::RetryStatic(); });
  if (btnPause) btnPause->onClick.Add([] { StateHelper::OpenPauseStatic(); });
  // The template is just the source for clones, so it stays hidden and AddCounter activates each
  // clone.
  if (itemTemplate) itemTemplate->gameObject().SetActive(false);
  initListener_ = LevelManager::OnInit.Add([this] { OnLevelInit(); });
  removedListener_ = LevelManager::OnRemoved.Add([this](ZorObject* o) { OnTargetRemoved(o); });
}

void PlayMenuPopup::OnDestroy() {
  LevelManager::OnInit.Remove(initListener_);
  LevelManager::OnRemoved.Remove(removedListener_);
}

void PlayMenuPopup::OnEnable() {
  arrivedListener_ =
      ParticleFly::OnTargetArrived.Add([this](ParticleOrder order) { OnStarArrived(order); });
  starListener_ = ZorTargetItem::OnGetStar.Add(
      [this](platform::Vector2 position, ZorTargetItemType kind) { GetStar(position, kind); });
  // Stars still flying when the HUD was hidden are not counted on arrival, because OnDisable
  // removed the listener, so the count starts again from 0.
  waitingStar = 0;
  // Shown while the ready screen is up, the HUD is the coming run's, woken ahead.
  if (MainManager* main = MainManager::instance.get();
      main && main->currentState() == State::InGameReady)
    StartCoroutine(BuildCountersAhead());
}

platform::Coroutine PlayMenuPopup::BuildCountersAhead() {
  MainManager* main = MainManager::instance.get();
  std::vector<int> counts;
  try {
    if (const Level* record = main ? LevelData::Load()->Find(main->currentLevel) : nullptr)
      counts = record->targetObjCount;
  } catch (const std::exception&) {
    co_return;  // the run reports a level table that does not load
  }
  // Empty counts give no kinds: the loop is skipped, builtAheadFor_ stays empty and OnLevelInit
  // builds the counters from the level itself.
  const std::vector<size_t> kinds = CountedKinds(counts);
  // One counter a frame, from the frame after the HUD woke.
  for (size_t kind : kinds) {
    co_await platform::Wait::NextFrame();
    // Fetched again after each wait, since the manager or its state may have changed meanwhile.
    // Leaving here skips the marker below, so a partial set is not taken for a finished one.
    main = MainManager::instance.get();
    if (!main || main->currentState() != State::InGameReady) co_return;
    if (kind == kinds.front()) ClearCounters();
    AddCounter(kind, counts[kind], kinds.size());
  }
  // Set after the last counter, so a non-empty value marks a complete set and records the counts
  // it was made for.
  builtAheadFor_ = std::move(counts);
}

// Drops the marker together with the cells; otherwise it could still vouch for counters that are
// being destroyed.
void PlayMenuPopup::ClearCounters() {
  for (auto& cell : targetItemList)
    if (cell) platform::Destroy(&cell->gameObject());
  targetItemList.clear();
  builtAheadFor_.clear();
}

void PlayMenuPopup::OnDisable() {
  ClearCounters();
  ParticleFly::OnTargetArrived.Remove(arrivedListener_);
  ZorTargetItem::OnGetStar.Remove(starListener_);
}

void PlayMenuPopup::ShowStar(int slot, bool on) {
  // Slots out of range are ignored, so callers may pass an index beyond the last star.
  if (slot < 0 || slot >= static_cast<int>(stars.size()) || !stars[slot]) return;
  const platform::Image* look = on ? star_on.get() : star_off.get();
  if (!look) return;
  platform::Image& image = *stars[slot];
  image.SetSprite(const_cast<platform::Image*>(look)->currentSprite());
  image.color = look->color;
}

void PlayMenuPopup::OnLevelInit() {
  const bool preview = LevelManager::isPreview;
  if (btnPreviewBack) btnPreviewBack->gameObject().SetActive(preview);
  if (btnPause) btnPause->gameObject().SetActive(!preview);

  // Counters made ahead for this run are kept; a run started again without the HUD being hidden
  // (a preview replay) builds fresh ones.
  const auto& counts = LevelManager::currentLevelData.targetObjCount;
  // The early set is used if it is complete, was made for these same counts and has lost no cell
  // since.
  const bool madeAhead = !builtAheadFor_.empty() && builtAheadFor_ == counts &&
                         std::all_of(targetItemList.begin(), targetItemList.end(),
                                     [](const auto& c) { return c.get() != nullptr; });
  if (madeAhead)
    builtAheadFor_.clear();
  else
    BuildCounters(counts);

  const int owned = LevelManager::StarCount();
  // Both indices start after the stars already owned. starParticleIdx moves at launch and
  // currStarIdx at arrival, so they differ while stars are in flight.
  currStarIdx = starParticleIdx = owned;
  for (int j = 0; j < 3; ++j) ShowStar(j, j < owned);
}

// Lists the kinds with a positive count and an icon: counts {3, 0, 2} with three icons give {0,
// 2}. The full list is needed before the first counter is placed, as its size centres the row. It
// is empty without a template or scene, which AddCounter relies on when it uses both unchecked.
std::vector<size_t> PlayMenuPopup::CountedKinds(const std::vector<int>& counts) const {
  std::vector<size_t> kinds;
  if (!itemTemplate || !gameObject().scene()) return kinds;
  for (size_t i = 0; i < counts.size(); ++i)
    if (counts[i] > 0 && i < targetIcons.size() && targetIcons[i]) kinds.push_back(i);
  return kinds;
}

void PlayMenuPopup::AddCounter(size_t kind, int count, size_t shown) {
  platform::GameObject* parent = root ? root.get() : itemTemplate->gameObject().parent();
  platform::GameObject* go = gameObject().scene()->Instantiate(itemTemplate->gameObject(), parent);
  go->setName("Counter" + std::to_string(kind));
  go->SetActive(true);
  if (auto* rt = go->GetComponent<platform::RectTransform>()) {
    auto p = rt->anchoredPosition;
    // Centres the row on the template's position: three counters get slots -1, 0 and 1, two get
    // -0.5 and 0.5. The slot comes from the list's size, so the cell must be appended after this.
    const float slot = static_cast<float>(targetItemList.size()) -
                       static_cast<float>(static_cast<int>(shown) - 1) * 0.5f;
    p.x += counterSpacing * slot;
    rt->SetAnchoredPosition(p);
  }
  auto* cell = go->GetComponent<TargetItemCell>();
  cell->Setup(static_cast<int>(kind), targetIcons[kind].get(), count);
  targetItemList.push_back(cell);
}

void PlayMenuPopup::BuildCounters(const std::vector<int>& counts) {
  ClearCounters();
  const std::vector<size_t> kinds = CountedKinds(counts);
  for (size_t kind : kinds) AddCounter(kind, counts[kind], kinds.size());
}

void PlayMenuPopup::OnTargetRemoved(ZorObject* target) {
  const int kind = TargetKind(target);
  if (kind < 0) return;
  // The first cell of the kind takes the update; a kind without a counter is ignored.
  for (auto& cell : targetItemList) {
    if (cell && cell->targetType == kind) {
      cell->UpdateCount();
      return;
    }
  }
}

void PlayMenuPopup::GetStar(platform::Vector2 position, ZorTargetItemType /*kind*/) {
  const int slot = starParticleIdx;
  // Only a star that actually flies is waited for: the level end waits until waitingStar is 0.
  if (slot < 0 || slot >= static_cast<int>(stars.size()) || !stars[slot]) return;
  if (!ParticleFly::EmitWorldAsync(ParticleOrder::STAR, 1, {position.x, position.y, 0},
                                   stars[slot]->transform()))
    return;
  // Advanced at launch, so a second star aims at the next slot while the first is still flying:
  // with 1 owned, two quick stars head for slots 1 and 2.
  starParticleIdx += 1;
  waitingStar += 1;
}

void PlayMenuPopup::OnStarArrived(ParticleOrder order) {
  // The event carries other particle orders too, and those must not light a star or lower
  // waitingStar.
  if (order != ParticleOrder::STAR && order != ParticleOrder::STAR2 &&
      order != ParticleOrder::STAR3)
    return;
  // Slots light in order of arrival, so the row fills without gaps whichever star lands first.
  ShowStar(currStarIdx, true);
  currStarIdx += 1;
  waitingStar -= 1;
}
