/*
 * Turns the end of a run into one verdict and then plays, pays and records it. Two routes lead to
 * LevelManager::GameOver: removing the last target starts a delayed win, and the timeline's stop
 * either wins at once or begins a grace check that is repeated each time the idle loop completes.
 * Both routes test isGameOver first, so whichever comes second leaves the verdict alone.
 * OnGameOver then saves the progress before it starts the motions, the result event and the drop
 * to the floor.
 */
#include <algorithm>
#include <cmath>
#include <string_view>

#include "economy/MotionSelector.h"
#include "platform/core/Debug.h"
#include "platform/core/Layers.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/timeline/TimelineAsset.h"
#include "play/CharacterControl.h"
#include "play/GameTimeScale.h"
#include "play/LevelManager.h"
#include "play/MasterControl.h"
#include "play/ScreenShake.h"
#include "play/SkribeUI.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "services/APIManager.h"
#include "services/AnalyticsEventManager.h"

// The level end of the character run: the last target and the timeline's stop decide the end,
// OnGameOver plays it, CheckReward pays the stars and LogEvent records the level.

namespace {

// Seconds of game time the grace check leaves for targets after the timeline's end.
constexpr double kGraceSeconds = 3;
// Floor height when no floor lies below the character.
constexpr float kDefaultFloorY = -1.11f;
// Used for a win with a star count other than 3 and for the two losses that wait for an animation.
constexpr float kSlowMotion = 0.5f;
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeAmplitude = 0.06f;
constexpr int kGoldPerStar = 3;

}  // namespace

// Acts on the removal that leaves no target, and on none once the level is over. A star count of 3
// ends after 1 s at normal speed, any other count after 3 s in slow motion.
void CharacterControl::OnTargetRemove(ZorObject* /*obj*/) {
  if (LevelManager::isGameOver || LevelManager::CheckLeftItem() > 0) return;
  float delay = 1;
  if (LevelManager::StarCount() != 3) {
    GameTimeScale::Set(kSlowMotion);
    delay = 3;
  }
  // The last target: a short jolt of the picture.
  ScreenShake::Shake(kShakeSeconds, kShakeAmplitude);
  // A delay still running is replaced, so that one verdict at most is pending. From here
  // isLevelOver() reports true although the level has not formally ended.
  StopCoroutine(gameOverDelay_);
  endPending_ = true;
  gameOverDelay_ = StartCoroutine(GameOverDelay(true, delay));
}

platform::Coroutine CharacterControl::GameOverDelay(bool success, float delay) {
  // Real time, so slow motion does not stretch the wait: 3 s at half speed show 1.5 s of play.
  co_await platform::Wait::Realtime(delay);
  // Stars still being waited for hold the verdict back beyond the delay.
  co_await platform::Wait::Until([] { return LevelManager::waitingStar == 0; });
  GameTimeScale::Set(1);
  endPending_ = false;
  // The timeline may have stopped during the wait and ended the level already; then just the speed
  // and the pending flag are put back.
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

// Handles one stop of the timeline and unsubscribes itself first. The order of the cases matters:
// a stop caused by a reset must not count as an end, and a preview returns to idle without any
// verdict.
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
    // Something can still change the outcome, so the verdict is left to CheckGameOver, which runs
    // whenever the idle loop completes.
    if (LevelManager::CheckLeftItem() > 0 || LevelManager::waitingStar > 0) {
      graceEntry_ = SetTrack0(kIdle, true);
      if (graceEntry_)
        graceListener_ =
            graceEntry_->complete.Add([this](platform::TrackEntry& e) { CheckGameOver(e); });
      // A timeline stopping at 20 s allows failure from the first loop completion later than 23 s.
      checkGameOverTime = platform::Time::time() + kGraceSeconds;
    } else {
      LevelManager::GameOver(true, false);
    }
  }
  AllEnemyIdle(stopped);
}

// Polled at each completion of the idle loop. It wins as soon as no target is left, and fails when
// targets remain past the deadline. Waiting stars postpone both, even after the deadline.
void CharacterControl::CheckGameOver(platform::TrackEntry& entry) {
  if (needRetry) return;
  if (LevelManager::isGameOver) {
    entry.complete.Remove(graceListener_);
    return;
  }
  if (LevelManager::waitingStar > 0) return;
  const bool targetsLeft = LevelManager::CheckLeftItem() > 0;
  if (targetsLeft && platform::Time::time() <= checkGameOverTime) return;
  // Removed before the verdict, because the idle animation loops and would call this again.
  entry.complete.Remove(graceListener_);
  LevelManager::GameOver(!targetsLeft, false);
}

void CharacterControl::AllEnemyIdle(platform::PlayableDirector& stopped) {
  const auto& asset = stopped.asset();
  if (!asset) return;
  for (auto& track : asset->GetOutputTracks()) {
    if (!std::string_view(track->name).starts_with(kEnemySkeletonPrefix)) continue;
    auto* figure = stopped.GetGenericBinding<platform::SkeletonAnimation>(track.get());
    if (!figure || !figure->skeleton()) continue;
    // Negating the current scale mirrors the figure whichever way it faces, so a second call would
    // turn it back.
    figure->skeleton()->setScaleX(-figure->skeleton()->scaleX());
    figure->SetAnimation(0, kIdle, true);
  }
}

void CharacterControl::PrepareLevelEnd() {
  if (masterControl) masterControl->PreloadTimelines();
}

void CharacterControl::OnGameOver(bool success) {
  // A timeline that is still playing would keep driving the figure against the motions set below.
  // Its two character tracks are unbound, and the rebuild makes that take effect.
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
    // totalFirst marks the level's first end of either kind, clearFirst its first win. A loss
    // followed by a win reports true/false, then false/true; a win at the first attempt reports
    // true for both.
    auto& clear = profile.GetClearData(currentLevelIdx);
    totalFirst = !clear.IsTotalFirst;
    clear.IsTotalFirst = true;
    clearFirst = !clear.IsClearFirst && success;
    if (clearFirst) clear.IsClearFirst = true;
    // Runs before LogEvent so that the logged stars and gold include this run's reward.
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
    // A weapon that cannot be saved is logged and does not keep the win from being shown.
    try {
      SkribeUI::SaveWeaponSuccess();
    } catch (const std::exception& e) {
      platform::Debug::LogError(std::string("CharacterControl: weapon not saved: ") + e.what());
    }
    // Winning level 0 grants the item. The count is set rather than raised, so repeated wins leave
    // it at 1. It needs its own save because CheckReward has already made its one.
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
  // Opens the failure result when the given animation completes, or at once if there is no
  // animation to wait for.
  auto attachPopup = [this](const std::shared_ptr<platform::TrackEntry>& entry) {
    failedEntry_ = entry;
    if (!entry) {
      OpenFailedPopup(nullptr);
      return;
    }
    failedListener_ = entry->complete.Add([this](platform::TrackEntry& e) { OpenFailedPopup(&e); });
  };
  // The fall plays once with the lying loop queued behind it, and the result opens after that
  // loop's first pass. Slow motion lasts until then, since OpenFailedPopup sets the speed back to
  // 1.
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
  // Stopping an earlier drop first keeps two coroutines from moving the character at once.
  StopMoveToFloor();
  coMoveToFloor = StartCoroutine(MoveToFloor(transform()));
  if (masterControl) masterControl->GameOver(false, x);
}

void CharacterControl::OpenFailedPopup(platform::TrackEntry* entry) {
  // The awaited animations loop, so without this the result would be raised again on every pass.
  if (entry) entry->complete.Remove(failedListener_);
  if (entry && entry == failedEntry_.get()) failedEntry_.reset();
  GameTimeScale::Set(1);
  OnResult.Invoke(false);
}

void CharacterControl::CheckReward(bool success) {
  if (!success) return;
  auto& profile = PlayerData::Instance();
  const int level = currentLevelIdx;
  // Opens the next level if the table has one and it is not open yet. With 5 levels, winning index
  // 3 opens index 4, while winning index 4 opens nothing.
  if (level + 1 < levelCount() && profile.LastOpenStage < level + 1) {
    profile.LastOpenStage = level + 1;
    PlayerData::onStageChanged.Invoke(level + 1);
  }
  for (int i = 0; i < 3; ++i) {
    // An entry that still equals its origin was not changed in this run and pays nothing. Two
    // changed entries add 6 gold, and their stars are stored under the numbers 1 to 3.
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
  // Real seconds, so slow motion and play speed do not distort the logged duration.
  log.gametime =
      static_cast<float>(platform::Time::realtimeSinceStartup() - LevelManager::GameStarTime);
  const int skin = profile.SelectedSkin;
  if (skin >= 0 && skin < static_cast<int>(profile.inventory.size()))
    log.skinid = profile.inventory[static_cast<size_t>(skin)].Id;
  log.usergold = profile.gold;
  // 0 means no hint, 1 a hint without a later retry counted, 2 a hint with at least one.
  log.hintyn = LevelManager::UseHint ? (LevelManager::RetryAfterHintCount > 0 ? 2 : 1) : 0;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double ink = std::nearbyint(static_cast<double>(usedInk));
  // Clamped because the field holds one byte: 300 units are logged as 255 instead of wrapping to
  // 44.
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
    // The ray works in world space while the goal is a local position, so the hit is converted to
    // the parent's space.
    if (platform::Transform* parent = target.parent()) point = parent->InverseTransformPoint(point);
    // The goal can only be lowered. A character already at or below the hit keeps its height, and
    // the loop ends after one step.
    if (point.y < goal.y) goal.y = point.y;
  } else {
    goal.y = kDefaultFloorY;
  }
  float elapsed = 0;
  // In the physics steps (the frame time there is the step's), like the run it ends.
  while (true) {
    co_await platform::Wait::FixedStep();
    elapsed += platform::Time::deltaTime();
    // The eased share applies to the distance still left, not to the whole drop. With 0.02 s steps
    // the first share is 0.0396, so a character 1 unit up moves to 0.9604.
    const float t = std::clamp(1 - (1 - elapsed) * (1 - elapsed), 0.0f, 1.0f);
    const platform::Vector3 p = target.localPosition();
    const platform::Vector3 next{p.x + (goal.x - p.x) * t, p.y + (goal.y - p.y) * t,
                                 p.z + (goal.z - p.z) * t};
    target.setLocalPosition(next);
    // Reaching the goal height snaps to the exact goal and ends the drop.
    if (next.y <= goal.y) {
      target.setLocalPosition(goal);
      break;
    }
  }
  coMoveToFloor = {};
}
