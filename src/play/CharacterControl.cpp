/*
 * Runs one attempt at a level from loading to cleanup. CreateTimeLine instantiates the level
 * content, binds the timeline's tracks to scene objects by name, starts the director and
 * subscribes to the events that end the run. The weapon arrives separately through the builder's
 * event, which supplies both the weapon and the template that MakeWeapon copies on timeline
 * markers. Retry undoes all this and has to come before the next CreateTimeLine, which overwrites
 * currentLevel without destroying the old content.
 */
#include "play/CharacterControl.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "economy/MotionSelector.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneApi.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/skeleton/SkeletonFlipHandle.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/timeline/SkeletonAnimationStateClip.h"
#include "platform/timeline/TimelineAsset.h"
#include "play/AnimatorTriggerMarkerReceiver.h"
#include "play/GameTimeScale.h"
#include "play/LevelManager.h"
#include "play/MasterControl.h"
#include "play/ShapeCues.h"
#include "play/SkribeUI.h"
#include "play/WeaponBuilder.h"
#include "play/WeaponMakeMarkerReceiver.h"
#include "play/WeaponThrowMarkerReceiver.h"
#include "play/ZorTargetEnemy.h"
#include "play/ZorWeapon.h"
#include "profile/AccessibilitySettings.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "services/APIManager.h"
#include "services/AnalyticsEventManager.h"

PLATFORM_REGISTER_COMPONENT(CharacterControl);

namespace {

using platform::GameObject;
using platform::TrackAsset;

constexpr const char* kEnemyFlipPrefix = "Enemy SFT";
constexpr const char* kEnemyObjectPrefix = "Enemy AT";
constexpr const char* kIdlePlaceholder = "basic_idle_event";
// Seconds of game time before the running camera takes over.
constexpr double kHandOverSeconds = 3;
// Priority that vcamCenter takes at the hand-over; Retry puts it back to kCenterLive.
constexpr int kRunningLive = 8;

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The track name after its prefix and one separator ("Enemy SAT 2" → "2").
std::string Suffix(const std::string& name, size_t from) {
  return name.size() > from ? name.substr(from) : std::string();
}

// Depth first and including the root, so among duplicate names the first one in child order wins.
GameObject* FindByName(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (auto& child : root.children())
    if (GameObject* found = FindByName(*child, name)) return found;
  return nullptr;
}

void ResetCharacterControl() { CharacterControl::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetCharacterControl);

}  // namespace

// ---------------------------------------------------------------- component hooks

void CharacterControl::Awake() {
  director = gameObject().GetComponent<platform::PlayableDirector>();
  if (!director) {
    auto* made = gameObject().AddComponent<platform::PlayableDirector>();
    // A run begins only when CreateTimeLine has bound the tracks and calls Play.
    made->playOnAwake = false;
    director = made;
  }
  // Retry puts the character and the cameras back to these positions.
  startPosition = transform().localPosition();
  if (vcamCenter) centerStart_ = vcamCenter->transform().position();
}

void CharacterControl::OnEnable() {
  makeListener_ = WeaponMakeMarkerReceiver::onReceive.Add(
      [this](const WeaponMakeMarker& marker) { MakeWeapon(marker); });
  platform::Ref<CharacterControl> self(this);
  builtListener_ = WeaponBuilder::OnWeaponBuilt.Add(
      [self](float ink, GameObject* weapon, GameObject* weaponTemplate) {
        if (!self) return;
        // MakeWeapon does nothing until this has set the template. Both objects also go into
        // runWeapons, so that Retry can destroy them even after currentWeapon points elsewhere.
        self->usedInk = ink;
        self->currentWeapon = weapon;
        self->weaponGo = weaponTemplate;
        self->runWeapons.emplace_back(weapon);
        self->runWeapons.emplace_back(weaponTemplate);
      });
}

void CharacterControl::OnDisable() {
  WeaponMakeMarkerReceiver::onReceive.Remove(makeListener_);
  WeaponBuilder::OnWeaponBuilt.Remove(builtListener_);
  makeListener_ = builtListener_ = 0;
}

void CharacterControl::OnDestroy() {
  // These two subscriptions are made per run in CreateTimeLine, not in OnEnable, so they survive a
  // disable and end here.
  LevelManager::OnRemoved.Remove(removedListener_);
  UnsubscribeStopped();
}

std::shared_ptr<const LevelData> CharacterControl::Table() const {
  // A failed load is logged and becomes null, so callers must check the result.
  try {
    return LevelData::Load(levelData.address());
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("CharacterControl: ") + e.what());
    return nullptr;
  }
}

// ---------------------------------------------------------------- the run

void CharacterControl::CreateTimeLine(int level) {
  currentLevelIdx = level;
  // Markers already announced are remembered in these static lists; without clearing them, a
  // repeated run would skip its markers.
  WeaponMakeMarkerReceiver::usedNotification.clear();
  WeaponThrowMarkerReceiver::usedNotification.clear();
  AnimatorTriggerMarkerReceiver::usedNotification.clear();
  needRetry = false;
  // A verdict still pending from the last run must not end this one.
  StopCoroutine(gameOverDelay_);
  endPending_ = false;

  auto table = Table();
  const Level* record = table ? table->Find(level) : nullptr;
  if (!record) {
    platform::Debug::LogError("CharacterControl: no level " + std::to_string(level));
    return;
  }
  try {
    currentLevel = platform::AssetStore::Instance().Instantiate(record->levelPrefab.address(),
                                                                gameObject().parent());
    LevelManager::levelContent = currentLevel;
    if (currentLevel && AccessibilitySettings::Instance().shapeCues) ShapeCues::Mark(*currentLevel);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("CharacterControl: level content: ") + e.what());
    return;
  }
  std::shared_ptr<platform::TimelineAsset> timeline;
  // If this fails, the level content already exists and stays in currentLevel until Retry removes
  // it.
  try {
    timeline = platform::TimelineAsset::Load(record->timeline.address());
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("CharacterControl: timeline: ") + e.what());
    return;
  }
  // Done before Play so that the tracks have their targets when playback starts.
  BindTracks(*timeline);

  // Drops the previous run's listener first, or one stop would be handled twice. stoppedSource_
  // records which director holds the listener.
  UnsubscribeStopped();
  director->Play(timeline);
  stoppedSource_ = director;
  stoppedListener_ = director->stopped.Add([this](platform::PlayableDirector& d) { Stopped(d); });
  isDirectorStopped_ = false;

  platform::Ref<CharacterControl> self(this);
  // Assigned rather than added, so each run replaces the previous handler. The Ref guards against
  // this component being gone when the game ends.
  LevelManager::OnGameOver = [self](bool success) {
    if (self) self->OnGameOver(success);
  };
  LevelManager::OnRemoved.Remove(removedListener_);
  removedListener_ = LevelManager::OnRemoved.Add([this](ZorObject* obj) { OnTargetRemove(obj); });

  if (masterControl) masterControl->StartGame(-4);

  // A hand-over still waiting from an earlier run would otherwise switch cameras too early in this
  // one.
  StopCoroutine(vcamCo);
  vcamCo = StartCoroutine(RunningHandOver());

  if (LevelManager::isPreview) director->SetRootSpeed(2);
}

platform::Coroutine CharacterControl::RunningHandOver() {
  co_await platform::Wait::Seconds(kHandOverSeconds);
  if (vcamCenter) vcamCenter->priority = kRunningLive;
  // Drops the handle of the finished coroutine, so that a later StopCoroutine has nothing stale to
  // act on.
  vcamCo = {};
}

void CharacterControl::BindTracks(platform::TimelineAsset& timeline) {
  GameObject* content = currentLevel.get();
  auto enemy = [&](const std::string& trackName, size_t from) -> GameObject* {
    // `from` counts the prefix and its separator: "Enemy SAT 2" with 10 leaves "2", which looks
    // for the object "Enemy 2". "Enemy AT 2" is one letter shorter and uses 9.
    const std::string name = "Enemy " + Suffix(trackName, from);
    GameObject* found = content ? FindByName(*content, name) : nullptr;
    if (!found)
      platform::Debug::LogError("CharacterControl: track '" + trackName + "' needs an object '" +
                                name + "' in the level");
    return found;
  };
  // The enemy component cuts these tracks loose from the run's timeline when it is struck.
  auto disableOnHit = [this](GameObject& go, TrackAsset* track) {
    // Objects without the enemy component are still bound, but their tracks are not cut loose on a
    // hit.
    if (auto* z = go.GetComponent<ZorTargetEnemy>()) {
      z->disableTrackAsset.push_back(track);
      z->runDirector = director;
    }
  };

  // Tracks whose names match no case keep whatever binding they have, and a missing enemy object
  // is logged without stopping the rest.
  for (auto& shared : timeline.GetOutputTracks()) {
    TrackAsset* track = shared.get();
    const std::string& name = track->name;
    if (name == kSpineTrack) {
      director->SetGenericBinding(track, spineBody.get());
      ReplaceIdleClip(*track);
    } else if (name == kAnimationTrack) {
      director->SetGenericBinding(track, &gameObject());
    } else if (StartsWith(name, kEnemySkeletonPrefix)) {
      if (GameObject* go = enemy(name, 10)) {
        auto* z = go->GetComponent<ZorTargetEnemy>();
        if (!z)
          platform::Debug::LogError("CharacterControl: '" + go->name() +
                                    "' carries no enemy component");
        director->SetGenericBinding(track, z ? z->animator.get() : nullptr);
        disableOnHit(*go, track);
      }
    } else if (StartsWith(name, kEnemyFlipPrefix)) {
      if (GameObject* go = enemy(name, 10)) {
        platform::Object* handle = go->GetComponent<platform::SkeletonFlipHandle>();
        // A handle on the object itself takes precedence over one among its children.
        if (!handle) handle = go->GetComponentInChildren<platform::SkeletonFlipHandle>(true);
        director->SetGenericBinding(track, handle);
        disableOnHit(*go, track);
      }
    } else if (StartsWith(name, kEnemyObjectPrefix)) {
      if (GameObject* go = enemy(name, 9)) {
        director->SetGenericBinding(track, go);
        disableOnHit(*go, track);
      }
    }
  }
}

void CharacterControl::ReplaceIdleClip(TrackAsset& track) {
  auto picked = MotionSelector::SelectMotionIdle();
  // Without a selected motion, the authored idle clip stays.
  if (!picked) return;
  for (auto& clip : track.GetClips()) {
    auto* state = clip.asset_as<platform::SkeletonAnimationStateClip>();
    if (!state || !state->animationReference) continue;
    // Compares only the start of the name, so variants with a suffix match too; just the first
    // matching clip is replaced.
    if (!StartsWith(state->animationReference->name, kIdlePlaceholder)) continue;
    // The timeline asset is shared, so the clip keeps the motion (and its name) for later runs.
    state->animationReference = picked;
    return;
  }
}

void CharacterControl::MakeWeapon(const WeaponMakeMarker& marker) {
  // Needs a template from the builder and reacts only to markers with Id 0.
  if (LevelManager::isGameOver || marker.Id != 0 || !weaponGo) return;
  GameObject* made = platform::Instantiate(*weaponGo, weaponRoot.get());
  if (!made) return;
  made->setName("weapon_root");
  made->SetActive(true);
  // The weapon replaced here is not destroyed; it stays listed in runWeapons until Retry.
  currentWeapon = made;
  runWeapons.emplace_back(made);
}

void CharacterControl::SetSpeed(float speed) {
  if (director) director->SetRootSpeed(speed);
  onSpeedChange.Invoke();
}

void CharacterControl::PreviewPlay() {
  // Replays the timeline that the director already holds, so it does nothing before a
  // CreateTimeLine has succeeded.
  if (!director || !director->asset()) return;
  director->Play();
  director->SetRootSpeed(2);
  director->setTime(0);
}

void CharacterControl::RebuildGraph() {
  // The time is saved and restored around the rebuild so that the run continues from the same
  // moment.
  const double time = director->time();
  director->RebuildGraph();
  director->setTime(time);
}

void CharacterControl::SetNullGenericBinding(const TrackAsset* track) {
  director->ClearGenericBinding(track);
}

// ---------------------------------------------------------------- the reset

void CharacterControl::Retry() {
  // Unsubscribed before the content is deactivated below, because its targets then leave the
  // session and would be handled as removals in play.
  LevelManager::OnRemoved.Remove(removedListener_);
  removedListener_ = 0;
  StopCoroutine(gameOverDelay_);
  endPending_ = false;
  transform().setLocalPosition(startPosition);
  transform().setLocalScale({1, 1, 1});
  // Set before Stop, so that a handler of the director's stopped event can already see that this
  // is a reset; CreateTimeLine clears it.
  needRetry = true;
  if (director) director->Stop();
  if (masterControl) masterControl->Prepare();
  SetIdle();
  // Not only the weapon in the hand and its template: the drawn weapon a re-made copy replaced
  // stays in the hand, and thrown ones lie where they fell.
  runWeapons.emplace_back(currentWeapon);
  runWeapons.emplace_back(weaponGo);
  // The same weapon can be listed more than once, as the builder's listener and MakeWeapon have
  // already added it. Entries whose object is gone give null and are skipped.
  for (auto& ref : runWeapons)
    if (auto* weapon = ref.get()) {
      // Deactivated first so it strikes nothing before the end of the frame.
      weapon->SetActive(false);
      platform::Destroy(weapon);
    }
  runWeapons.clear();
  currentWeapon.reset();
  weaponGo.reset();
  if (auto* content = currentLevel.get()) {
    // Deactivated first so its targets leave the session now, not at the end of the frame.
    content->SetActive(false);
    platform::Destroy(content);
  }
  currentLevel.reset();
  LevelManager::levelContent.reset();
  // The running camera follows the character from its start; the centre camera frames the
  // level, so it goes back to where the rig placed it, not onto the character.
  if (auto* cam = vcamRunning.get()) {
    // Discards the camera's history, so it jumps to the new position instead of easing over from
    // where the last run ended.
    cam->setPreviousStateIsValid(false);
    cam->ForceCameraPosition({startPosition.x, startPosition.y, -10});
  }
  if (auto* cam = vcamCenter.get()) {
    cam->setPreviousStateIsValid(false);
    cam->ForceCameraPosition(centerStart_);
  }
  // Reverses the hand-over, so the next run opens on the centre camera again.
  if (vcamCenter) vcamCenter->priority = kCenterLive;
}

// ---------------------------------------------------------------- helpers and CharacterLink

std::shared_ptr<platform::TrackEntry> CharacterControl::SetTrack0(const std::string& name,
                                                                  bool loop) {
  // Gives null when no skeleton is assigned, so callers must check before using the entry.
  return spineBody ? spineBody->SetAnimation(0, name, loop) : nullptr;
}

void CharacterControl::SetIdle() { SetTrack0(kIdle, true); }

void CharacterControl::PlayAnimation(int track, const std::string& name, bool loop) {
  if (spineBody) spineBody->SetAnimation(track, name, loop);
}

void CharacterControl::SetSkin(const std::string& skin) {
  if (!spineBody) return;
  spineBody->SetSkin(skin);
  // Slots keep their old attachments after a skin change; resetting them takes the attachments
  // from the new skin, and the refresh then shows the result.
  spineBody->SetSlotsToSetupPose();
  spineBody->RefreshPose();
}

int CharacterControl::levelCount() const {
  auto table = Table();
  // A table that fails to load counts as having no levels.
  return table ? static_cast<int>(table->levelData.size()) : 0;
}

platform::AssetReference CharacterControl::levelBackground(int level) const {
  auto table = Table();
  const Level* record = table ? table->Find(level) : nullptr;
  // An unknown level and a failed load both give a default reference, so callers cannot tell them
  // apart.
  return record ? record->bg : platform::AssetReference{};
}
