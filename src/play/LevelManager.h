#pragma once

// Layer play/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (economy, services, profile, schema,
// platform) and never flow, screens, app; the build holds this order.

#include <array>
#include <functional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "play/Level.h"

namespace platform {
class GameObject;
}  // namespace platform
class ZorObject;

// The level session: the process-wide, purely static state of the level being played — the
// targets still to remove, this run's stars, the level-end latch and its reason, the retry and
// hint bookkeeping of the attempt series, and the reward gold. `Init` starts each run,
// `ResetStat` forgets the attempt series when the player leaves the level.
class LevelManager {
 private:
  static inline bool gameOver_ = false;

 public:
  // Raised after a target left the target list.
  static inline platform::Event<ZorObject*> OnRemoved;
  // The one listener of the level end (assigned, not added, by the character at each run start).
  static inline std::function<void(bool)> OnGameOver;
  // Raised at the end of Init.
  static inline platform::Event<> OnInit;

  // Targets that still have to be removed; they register while active and unregister when
  // deactivated or destroyed, so the list never holds a dead object.
  static inline std::vector<ZorObject*> breakableItems;
  // Registrations minus removals (the list's length).
  static inline int count = 0;

  static inline bool UseTicket15 = false;
  static inline bool UseTicket20 = false;
  // A hint was bought or watched for this level.
  static inline bool UseHint = false;
  // Ink units the hint sword needs.
  static inline float InkSizeHint = 0.0f;
  // The level-end latch; read-only outside the session (set by GameOver only).
  static inline const bool& isGameOver = gameOver_;
  // Seconds of real time since start at which this attempt's ready screen opened.
  static inline float GameStarTime = 0.0f;
  static inline bool isProtectDestroy = false;
  static inline bool isKilled = false;
  static inline bool isPreview = false;
  static inline int RetryAfterHintCount = 0;
  // Stars of this level: entries 0..2 are stars 1..3; 3..7 carry the rest of the stored byte.
  static inline std::array<bool, 8> StarArray{};
  // The stars the level had before this run.
  static inline std::array<bool, 8> StarArrayOrigin{};
  static inline int rewardGold = 0;
  // Retries of this level since the player entered it (preview runs not counted).
  static inline int RetryCount = 0;
  // The last weapon drawn, in stroke space and drawing order; empty until one is drawn.
  static inline std::vector<platform::Vector2> swordShapeHistory;
  // Ink units the last weapon used.
  static inline float swordShapeHistoryInkSize = 0.0f;
  // The index of the level being prepared or played: the one level number of the game
  // (MainManager.currentLevel is this value).
  static inline int currentLevel = 0;
  // Star pickups whose flying star has not reached the HUD yet (PlayMenuPopup.waitingStar is
  // this value); the level end waits for them.
  static inline int waitingStar = 0;
  // The record of the level being played (set by the flow controller before Init).
  static inline Level currentLevelData;
  // The run's instantiated level content (CharacterControl.currentLevel), where knocked-loose
  // weapons and fragments go; set by the character run, empty between runs (they go to the
  // scene root then).
  static inline platform::Ref<platform::GameObject> levelContent;
  // Counts the runs started (Init calls); what is reseeded per run compares it with the run it
  // last saw.
  static inline int runSerial = 0;

  // Starts a run of the flow controller's current level: stars from the profile, flags cleared,
  // OnInit raised. Leaves the target list and the attempt series alone.
  static void Init(bool preview);
  // Forgets the attempt series: tickets, hint, retry counters.
  static void ResetStat();
  static void AddTarget(ZorObject* obj);
  // Unregisters `obj` and raises OnRemoved; nothing at all if it was not registered.
  static void RemoveTarget(ZorObject* obj);
  static int CheckLeftItem();
  // Stars set among entries 0..2 of StarArray.
  static int StarCount();
  // Ends the level once: the first reason wins. The callback runs before the latch is set.
  static void GameOver(bool isSuccess, bool killed);

  // Back to the state at first use (the test harness resets every process-wide holder).
  static void ResetSession();
};
