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
#include "play/ScreenShake.h"
#include "play/SkribeUI.h"
#include "play/WeaponBuilder.h"
#include "play/WeaponMakeMarkerReceiver.h"
#include "play/WeaponThrowMarkerReceiver.h"
#include "play/ZorTargetEnemy.h"
#include "play/ZorWeapon.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "services/APIManager.h"
#include "services/AnalyticsEventManager.h"

PLATFORM_REGISTER_COMPONENT(CharacterControl);

namespace {

using platform::GameObject;
using platform::TrackAsset;

constexpr const char* kEnemySkeletonPrefix = "Enemy SAT";
constexpr const char* kEnemyFlipPrefix = "Enemy SFT";
constexpr const char* kEnemyObjectPrefix = "Enemy AT";
constexpr const char* kIdlePlaceholder = "basic_idle_event";
// Seconds of game time before the running camera takes over.
constexpr double kHandOverSeconds = 3;
// Seconds of game time the grace check leaves for targets after the timeline's end.
constexpr double kGraceSeconds = 3;
// Floor height when no floor lies below the character.
constexpr float kDefaultFloorY = -1.11f;
constexpr int kCenterLive = 10;
constexpr int kRunningLive = 8;
constexpr float kSlowMotion = 0.5f;
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeAmplitude = 0.06f;
constexpr int kGoldPerStar = 3;

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The track name after its prefix and one separator ("Enemy SAT 2" → "2").
std::string Suffix(const std::string& name, size_t from) {
  return name.size() > from ? name.substr(from) : std::string();
}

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
    made->playOnAwake = false;
    director = made;
  }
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
  LevelManager::OnRemoved.Remove(removedListener_);
  UnsubscribeStopped();
}

std::shared_ptr<const LevelData> CharacterControl::Table() const {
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
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("CharacterControl: level content: ") + e.what());
    return;
  }
  std::shared_ptr<platform::TimelineAsset> timeline;
  try {
    timeline = platform::TimelineAsset::Load(record->timeline.address());
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("CharacterControl: timeline: ") + e.what());
    return;
  }
  BindTracks(*timeline);

  UnsubscribeStopped();
  director->Play(timeline);
  stoppedSource_ = director;
  stoppedListener_ = director->stopped.Add([this](platform::PlayableDirector& d) { Stopped(d); });
  isDirectorStopped_ = false;

  platform::Ref<CharacterControl> self(this);
  LevelManager::OnGameOver = [self](bool success) {
    if (self) self->OnGameOver(success);
  };
  LevelManager::OnRemoved.Remove(removedListener_);
  removedListener_ = LevelManager::OnRemoved.Add([this](ZorObject* obj) { OnTargetRemove(obj); });

  if (masterControl) masterControl->StartGame(-4);

  StopCoroutine(vcamCo);
  vcamCo = StartCoroutine(RunningHandOver());

  if (LevelManager::isPreview) director->SetRootSpeed(2);
}

platform::Coroutine CharacterControl::RunningHandOver() {
  co_await platform::Wait::Seconds(kHandOverSeconds);
  if (vcamCenter) vcamCenter->priority = kRunningLive;
  vcamCo = {};
}

void CharacterControl::BindTracks(platform::TimelineAsset& timeline) {
  GameObject* content = currentLevel.get();
  auto enemy = [&](const std::string& trackName, size_t from) -> GameObject* {
    const std::string name = "Enemy " + Suffix(trackName, from);
    GameObject* found = content ? FindByName(*content, name) : nullptr;
    if (!found)
      platform::Debug::LogError("CharacterControl: track '" + trackName + "' needs an object '" +
                                name + "' in the level");
    return found;
  };
  // The enemy component cuts these tracks loose from the run's timeline when it is struck.
  auto disableOnHit = [this](GameObject& go, TrackAsset* track) {
    if (auto* z = go.GetComponent<ZorTargetEnemy>()) {
      z->disableTrackAsset.push_back(track);
      z->runDirector = director;
    }
  };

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
  if (!picked) return;
  for (auto& clip : track.GetClips()) {
    auto* state = clip.asset_as<platform::SkeletonAnimationStateClip>();
    if (!state || !state->animationReference) continue;
    if (!StartsWith(state->animationReference->name, kIdlePlaceholder)) continue;
    // The timeline asset is shared, so the clip keeps the motion (and its name) for later runs.
    state->animationReference = picked;
    return;
  }
}

void CharacterControl::MakeWeapon(const WeaponMakeMarker& marker) {
  if (LevelManager::isGameOver || marker.Id != 0 || !weaponGo) return;
  GameObject* made = platform::Instantiate(*weaponGo, weaponRoot.get());
  if (!made) return;
  made->setName("weapon_root");
  made->SetActive(true);
  currentWeapon = made;
  runWeapons.emplace_back(made);
}

void CharacterControl::SetSpeed(float speed) {
  if (director) director->SetRootSpeed(speed);
  onSpeedChange.Invoke();
}

void CharacterControl::PreviewPlay() {
  if (!director || !director->asset()) return;
  director->Play();
  director->SetRootSpeed(2);
  director->setTime(0);
}

void CharacterControl::RebuildGraph() {
  const double time = director->time();
  director->RebuildGraph();
  director->setTime(time);
}

void CharacterControl::SetNullGenericBinding(const TrackAsset* track) {
  director->ClearGenericBinding(track);
}

// ---------------------------------------------------------------- the level end

void CharacterControl::OnTargetRemove(ZorObject* /*obj*/) {
  if (LevelManager::isGameOver || LevelManager::CheckLeftItem() > 0) return;
  float delay = 1;
  if (LevelManager::StarCount() != 3) {
    GameTimeScale::Set(kSlowMotion);
    delay = 3;
  }
  // The last target: a short jolt of the picture.
  ScreenShake::Shake(kShakeSeconds, kShakeAmplitude);
  StopCoroutine(gameOverDelay_);
  endPending_ = true;
  gameOverDelay_ = StartCoroutine(GameOverDelay(true, delay));
}

platform::Coroutine CharacterControl::GameOverDelay(bool success, float delay) {
  co_await platform::Wait::Realtime(delay);
  co_await platform::Wait::Until([] { return LevelManager::waitingStar == 0; });
  GameTimeScale::Set(1);
  endPending_ = false;
  if (!LevelManager::isGameOver) {
    if (vcamCenter) vcamCenter->priority = kCenterLive;
    LevelManager::GameOver(success, false);
  }
}

bool CharacterControl::isLevelOver() const { return LevelManager::isGameOver || endPending_; }

void CharacterControl::UnsubscribeStopped() {
  if (auto* source = stoppedSource_.get()) source->stopped.Remove(stoppedListener_);
  stoppedSource_.reset();
  stoppedListener_ = 0;
}

void CharacterControl::StopMoveToFloor() {
  StopCoroutine(coMoveToFloor);
  coMoveToFloor = {};
}

void CharacterControl::Stopped(platform::PlayableDirector& stopped) {
  StopMoveToFloor();
  stopped.stopped.Remove(stoppedListener_);
  stoppedSource_.reset();
  stoppedListener_ = 0;
  isDirectorStopped_ = true;

  if (needRetry) {
    needRetry = false;
    SetIdle();
  } else if (LevelManager::isPreview) {
    SetIdle();
  } else if (!LevelManager::isGameOver) {
    if (vcamCenter) vcamCenter->priority = kCenterLive;
    if (LevelManager::CheckLeftItem() > 0 || LevelManager::waitingStar > 0) {
      graceEntry_ = SetTrack0(kIdle, true);
      if (graceEntry_)
        graceListener_ =
            graceEntry_->complete.Add([this](platform::TrackEntry& e) { CheckGameOver(e); });
      checkGameOverTime = platform::Time::time() + kGraceSeconds;
    } else {
      LevelManager::GameOver(true, false);
    }
  }
  AllEnemyIdle(stopped);
}

void CharacterControl::CheckGameOver(platform::TrackEntry& entry) {
  if (needRetry) return;
  if (LevelManager::isGameOver) {
    entry.complete.Remove(graceListener_);
    return;
  }
  if (LevelManager::waitingStar > 0) return;
  const bool targetsLeft = LevelManager::CheckLeftItem() > 0;
  if (targetsLeft && platform::Time::time() <= checkGameOverTime) return;
  entry.complete.Remove(graceListener_);
  LevelManager::GameOver(!targetsLeft, false);
}

void CharacterControl::AllEnemyIdle(platform::PlayableDirector& stopped) {
  const auto& asset = stopped.asset();
  if (!asset) return;
  for (auto& track : asset->GetOutputTracks()) {
    if (!StartsWith(track->name, kEnemySkeletonPrefix)) continue;
    auto* figure = stopped.GetGenericBinding<platform::SkeletonAnimation>(track.get());
    if (!figure || !figure->skeleton()) continue;
    figure->skeleton()->setScaleX(-figure->skeleton()->scaleX());
    figure->SetAnimation(0, kIdle, true);
  }
}

void CharacterControl::OnGameOver(bool success) {
  if (director && director->isPlaying() && director->asset()) {
    const auto& asset = *director->asset();
    director->ClearGenericBinding(asset.FindTrack(kSpineTrack));
    director->ClearGenericBinding(asset.FindTrack(kAnimationTrack));
    RebuildGraph();
  }

  auto& profile = PlayerData::Instance();
  bool totalFirst = false;
  bool clearFirst = false;
  {
    // The result record is queued before the profile that it describes is written: a crash in
    // between costs a repeat of the level, never the record.
    PlayerData::SaveBatch batch(profile);
    auto& clear = profile.GetClearData(currentLevelIdx);
    totalFirst = !clear.IsTotalFirst;
    clear.IsTotalFirst = true;
    clearFirst = !clear.IsClearFirst && success;
    if (clearFirst) clear.IsClearFirst = true;
    CheckReward(success);
    // A win is saved by CheckReward; the first end of a failed run is saved here, or the next
    // start would report it again.
    if (!success && totalFirst) SaveProfile();
    LogEvent(success);
  }
  AnalyticsEventManager::GameEnd(currentLevelIdx, totalFirst, success, clearFirst);
  AnalyticsEventManager::GameEndItem(currentLevelIdx, LevelManager::UseHint);

  const float x = transform().localPosition().x;
  if (success) {
    try {
      SkribeUI::SaveWeaponSuccess();
    } catch (const std::exception& e) {
      platform::Debug::LogError(std::string("CharacterControl: weapon not saved: ") + e.what());
    }
    if (currentLevelIdx == 0) {
      InventoryItem* prologue = profile.GetInventoryItem("prologue");
      (prologue ? *prologue : profile.AddInventoryItem("prologue")).Count = 1;
      SaveProfile();
    }
    SetTrack0(MotionSelector::SelectMotionWin(), true);
    OnResult.Invoke(true);
    if (masterControl) masterControl->GameOver(true, x);
    return;
  }

  if (vcamCenter) vcamCenter->priority = kCenterLive;
  auto attachPopup = [this](const std::shared_ptr<platform::TrackEntry>& entry) {
    failedEntry_ = entry;
    if (!entry) {
      OpenFailedPopup(nullptr);
      return;
    }
    failedListener_ = entry->complete.Add([this](platform::TrackEntry& e) { OpenFailedPopup(&e); });
  };
  if (LevelManager::isKilled) {
    GameTimeScale::Set(kSlowMotion);
    SetTrack0("basic/down_01", false);
    attachPopup(spineBody ? spineBody->AddAnimation(0, "basic/down_idle_01", true, 0) : nullptr);
  } else if (LevelManager::isProtectDestroy) {
    GameTimeScale::Set(kSlowMotion);
    attachPopup(SetTrack0("basic/failed_01", true));
  } else {
    SetTrack0("basic/failed_01", true);
    OpenFailedPopup(nullptr);
  }
  StopMoveToFloor();
  coMoveToFloor = StartCoroutine(MoveToFloor(transform()));
  if (masterControl) masterControl->GameOver(false, x);
}

void CharacterControl::OpenFailedPopup(platform::TrackEntry* entry) {
  if (entry) entry->complete.Remove(failedListener_);
  if (entry && entry == failedEntry_.get()) failedEntry_.reset();
  GameTimeScale::Set(1);
  OnResult.Invoke(false);
}

void CharacterControl::CheckReward(bool success) {
  if (!success) return;
  auto& profile = PlayerData::Instance();
  const int level = currentLevelIdx;
  if (level + 1 < levelCount() && profile.LastOpenStage < level + 1) {
    profile.LastOpenStage = level + 1;
    PlayerData::onStageChanged.Invoke(level + 1);
  }
  for (int i = 0; i < 3; ++i) {
    if (LevelManager::StarArray[i] == LevelManager::StarArrayOrigin[i]) continue;
    profile.SetStar(level, i + 1, true);
    LevelManager::rewardGold += kGoldPerStar;
  }
  profile.gold += static_cast<uint32_t>(LevelManager::rewardGold);
  SaveProfile();
  GoldUpdater::UpdateGold(profile.gold);
  GoldUpdater::OnGoldGet.Invoke(static_cast<uint32_t>(LevelManager::rewardGold));
}

void CharacterControl::LogEvent(bool success) {
  auto& profile = PlayerData::Instance();
  const int level = currentLevelIdx;
  QRN::LogT log;
  log.bundle_id = platform::Settings::GetString("bundle_id");
  log.os = "AOS";
  log.nation = APIManager::GetCountryCode();
  log.muid = profile.Muid;
  log.version = platform::Settings::GetString("version");
  log.level = static_cast<uint32_t>(level + 1);
  log.sueccessyn = success;
  log.star = profile.GetStarString(level);
  log.gametime =
      static_cast<float>(platform::Time::realtimeSinceStartup() - LevelManager::GameStarTime);
  const int skin = profile.SelectedSkin;
  if (skin >= 0 && skin < static_cast<int>(profile.inventory.size()))
    log.skinid = profile.inventory[static_cast<size_t>(skin)].Id;
  log.usergold = profile.gold;
  log.hintyn = LevelManager::UseHint ? (LevelManager::RetryAfterHintCount > 0 ? 2 : 1) : 0;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double ink = std::nearbyint(static_cast<double>(usedInk));
  log.inkamount = static_cast<uint8_t>(std::clamp(ink, 0.0, 255.0));
  if (APIManager* api = APIManager::Instance()) api->AddEvent(log);
}

platform::Coroutine CharacterControl::MoveToFloor(platform::Transform& target) {
  platform::Vector3 goal = target.localPosition();
  const platform::Vector3 world = target.position();
  const auto hit =
      platform::Physics2D::Raycast({world.x, world.y}, {0, -1}, platform::Physics2D::Infinity,
                                   platform::Layers::GetMask({"Floor", "Ground", "Wall"}));
  if (hit) {
    platform::Vector3 point{hit.point.x, hit.point.y, world.z};
    if (platform::Transform* parent = target.parent()) point = parent->InverseTransformPoint(point);
    if (point.y < goal.y) goal.y = point.y;
  } else {
    goal.y = kDefaultFloorY;
  }
  float elapsed = 0;
  // In the physics steps (the frame time there is the step's), like the run it ends.
  while (true) {
    co_await platform::Wait::FixedStep();
    elapsed += platform::Time::deltaTime();
    const float t = std::clamp(1 - (1 - elapsed) * (1 - elapsed), 0.0f, 1.0f);
    const platform::Vector3 p = target.localPosition();
    const platform::Vector3 next{p.x + (goal.x - p.x) * t, p.y + (goal.y - p.y) * t,
                                 p.z + (goal.z - p.z) * t};
    target.setLocalPosition(next);
    if (next.y <= goal.y) {
      target.setLocalPosition(goal);
      break;
    }
  }
  coMoveToFloor = {};
}

void CharacterControl::Retry() {
  LevelManager::OnRemoved.Remove(removedListener_);
  removedListener_ = 0;
  StopCoroutine(gameOverDelay_);
  endPending_ = false;
  transform().setLocalPosition(startPosition);
  transform().setLocalScale({1, 1, 1});
  needRetry = true;
  if (director) director->Stop();
  if (masterControl) masterControl->Prepare();
  SetIdle();
  // Not only the weapon in the hand and its template: the drawn weapon a re-made copy replaced
  // stays in the hand, and thrown ones lie where they fell.
  runWeapons.emplace_back(currentWeapon);
  runWeapons.emplace_back(weaponGo);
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
    cam->setPreviousStateIsValid(false);
    cam->ForceCameraPosition({startPosition.x, startPosition.y, -10});
  }
  if (auto* cam = vcamCenter.get()) {
    cam->setPreviousStateIsValid(false);
    cam->ForceCameraPosition(centerStart_);
  }
  if (vcamCenter) vcamCenter->priority = kCenterLive;
}

// ---------------------------------------------------------------- helpers and CharacterLink

std::shared_ptr<platform::TrackEntry> CharacterControl::SetTrack0(const std::string& name,
                                                                  bool loop) {
  return spineBody ? spineBody->SetAnimation(0, name, loop) : nullptr;
}

void CharacterControl::SetIdle() { SetTrack0(kIdle, true); }

void CharacterControl::PlayAnimation(int track, const std::string& name, bool loop) {
  if (spineBody) spineBody->SetAnimation(track, name, loop);
}

void CharacterControl::SetSkin(const std::string& skin) {
  if (!spineBody) return;
  spineBody->SetSkin(skin);
  spineBody->SetSlotsToSetupPose();
  spineBody->RefreshPose();
}

int CharacterControl::levelCount() const {
  auto table = Table();
  return table ? static_cast<int>(table->levelData.size()) : 0;
}

platform::AssetReference CharacterControl::levelBackground(int level) const {
  auto table = Table();
  const Level* record = table ? table->Find(level) : nullptr;
  return record ? record->bg : platform::AssetReference{};
}
