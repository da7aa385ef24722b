#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/timeline/PlayableDirector.h"
#include "play/CharacterLink.h"
#include "play/LevelData.h"

class MasterControl;
class WeaponMakeMarker;
class ZorObject;

namespace platform {
class TrackEntry;
class TrackAsset;
class Transform;
}  // namespace platform

// The player's character. It runs a level: instantiates the level content beside itself, binds
// the level's timeline to itself and to the level's enemies by track name, plays it and
// re-makes the drawn weapon at the timeline's markers. It also decides when the run is over
// (last target removed, timeline end, grace check), reacts to every level end (rewards, level
// log, analytics, win motion or fall, result popup) and resets itself for the next attempt.
class CharacterControl final : public platform::Component, public CharacterLink {
 public:
  // ---- scene fields ----
  // Address of the level table.
  platform::AssetReference levelData{std::string(LevelData::kAddress)};
  platform::Ref<MasterControl> masterControl;
  // The character's figure; track 0 carries every animation set here.
  platform::Ref<platform::SkeletonAnimation> spineBody;
  // Priority 10 makes the centre camera live, 8 the running one (which stays at 9).
  platform::Ref<platform::VirtualCamera> vcamCenter, vcamRunning;
  // The hand slot re-made weapons are placed under.
  platform::Ref<platform::GameObject> weaponRoot;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("levelData", levelData);
    v.Field("masterControl", masterControl);
    v.Field("spineBody", spineBody);
    v.Field("vcamCenter", vcamCenter);
    v.Field("vcamRunning", vcamRunning);
    v.Field("weaponRoot", weaponRoot);
  }

  // ---- run-time ----
  // The timeline player on the character's own object.
  platform::Ref<platform::PlayableDirector> director;
  // The instantiated level content of the run.
  platform::Ref<platform::GameObject> currentLevel;
  int currentLevelIdx = 0;
  // Local position at creation; the reset returns here.
  platform::Vector3 startPosition;
  // The inactive copy of the drawn weapon that MakeWeapon copies; set by the weapon builder.
  platform::Ref<platform::GameObject> weaponGo;
  // The weapon in the hand.
  platform::Ref<platform::GameObject> currentWeapon;
  // Every player weapon of the run (drawn, template, re-made copies, wherever they went); the
  // reset destroys them all.
  std::vector<platform::Ref<platform::GameObject>> runWeapons;
  // Ink units the drawn weapon used.
  float usedInk = 0;
  // A reset is under way: end detection is off until the next run starts.
  bool needRetry = false;
  // Seconds of game time after which targets still present mean failure.
  double checkGameOverTime = 0;
  platform::CoroutineHandle coMoveToFloor;
  platform::CoroutineHandle vcamCo;

  // Raised after every play-speed change.
  static inline platform::Event<> onSpeedChange;
  // The run's result is ready to be shown (true: won); the flow opens the result screen.
  static inline platform::Event<bool> OnResult;

  // ---- the run ----
  void CreateTimeLine(int level) override;
  // Re-makes the player's weapon in the hand (markers of Id 0).
  void MakeWeapon(const WeaponMakeMarker& marker);
  void SetSpeed(float speed) override;
  // Replays the run from its start at double speed (preview runs).
  void PreviewPlay() override;
  // Rebuilds the timeline graph so changed bindings take effect, keeping the time.
  void RebuildGraph();
  void SetNullGenericBinding(const platform::TrackAsset* track);
  bool isDirectorStopped() const override { return isDirectorStopped_; }
  // The level is over or its verdict is decided and pending (the end delay after the last
  // target).
  bool isLevelOver() const override;

  // ---- the level end ----
  void OnTargetRemove(ZorObject* obj);
  platform::Coroutine GameOverDelay(bool success, float delay);
  void Stopped(platform::PlayableDirector& stopped);
  void CheckGameOver(platform::TrackEntry& entry);
  // Turns every enemy still driven by the run's skeleton tracks around and lets it idle.
  static void AllEnemyIdle(platform::PlayableDirector& stopped);
  void OnGameOver(bool success);
  // `entry`: the animation whose completion opened it (nullptr when called directly).
  void OpenFailedPopup(platform::TrackEntry* entry);
  void CheckReward(bool success);
  void LogEvent(bool success);
  // Lowers `target` onto the floor below it (at most 1 s of game time).
  platform::Coroutine MoveToFloor(platform::Transform& target);
  void Retry() override;

  // ---- CharacterLink ----
  void PlayAnimation(int track, const std::string& name, bool loop) override;
  void SetSkin(const std::string& skin) override;
  int levelCount() const override;
  platform::AssetReference levelBackground(int level) const override;
  void PrepareLevelEnd() override;

  // ---- component hooks ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Names the run binds by.
  static constexpr const char* kSpineTrack = "Spine Animation State Track";
  static constexpr const char* kAnimationTrack = "Animation Track";
  static constexpr const char* kIdle = "basic/idle_01";
  // Prefix of the tracks that drive an enemy's skeleton ("Enemy SAT 2").
  static constexpr const char* kEnemySkeletonPrefix = "Enemy SAT";
  // Priority of the centre camera while it is live.
  static constexpr int kCenterLive = 10;

  static void ResetStatics() {
    onSpeedChange.Clear();
    OnResult.Clear();
  }

 private:
  std::shared_ptr<const LevelData> Table() const;
  void BindTracks(platform::TimelineAsset& timeline);
  void ReplaceIdleClip(platform::TrackAsset& track);
  void SetIdle();
  void StopMoveToFloor();
  void UnsubscribeStopped();
  std::shared_ptr<platform::TrackEntry> SetTrack0(const std::string& name, bool loop);
  platform::Coroutine RunningHandOver();

  // Where the centre camera was placed by the rig (world); the reset returns it there.
  platform::Vector3 centerStart_;
  bool isDirectorStopped_ = true;
  platform::Ref<platform::PlayableDirector> stoppedSource_;
  platform::ListenerId stoppedListener_ = 0;
  platform::ListenerId removedListener_ = 0;
  platform::ListenerId makeListener_ = 0;
  platform::ListenerId builtListener_ = 0;
  platform::CoroutineHandle gameOverDelay_;
  // The end delay is under way.
  bool endPending_ = false;
  // The idle loop the grace check listens to, and its listener.
  std::shared_ptr<platform::TrackEntry> graceEntry_;
  platform::ListenerId graceListener_ = 0;
  std::shared_ptr<platform::TrackEntry> failedEntry_;
  platform::ListenerId failedListener_ = 0;
};
