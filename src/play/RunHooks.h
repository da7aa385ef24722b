#pragma once

#include <functional>
#include <vector>

namespace platform {
class GameObject;
class SkeletonAnimation;
class TrackAsset;
}  // namespace platform

// Where the character run reaches parts of the game built apart from it. Each slot is empty
// until its owner fills it in; the comment names the owner. Unset slots fall back as stated.
struct RunHooks {
  // Star pickups whose flying star has not reached the HUD yet (PlayMenuPopup.waitingStar).
  // Unset: 0.
  static inline std::function<int()> waitingStar;
  // Stores the drawn weapon of a won level (SkribeUI.SaveWeaponSuccess). Unset: nothing.
  static inline std::function<void()> saveWeaponSuccess;
  // The skeletal figure of an enemy object (ZorTargetEnemy.animator). Unset: the first
  // SkeletonAnimation in the enemy's tree.
  static inline std::function<platform::SkeletonAnimation*(platform::GameObject&)> enemyAnimator;
  // The list of run tracks an enemy cuts loose when struck (ZorTargetEnemy.disableTrackAsset),
  // or nullptr when the object is no enemy. Unset: nullptr.
  static inline std::function<std::vector<platform::TrackAsset*>*(platform::GameObject&)>
      enemyTracks;

  static int WaitingStar() { return waitingStar ? waitingStar() : 0; }
  static void Reset();
};
