#pragma once

#include <functional>

#include "platform/core/Event.h"

namespace platform {
class GameObject;
class TrackAsset;
}  // namespace platform

// Where the level objects reach the character run, which is built apart from them. Each slot is
// empty until its owner fills it in; the comment names the owner. Unset slots are skipped, so
// the objects also work on their own in tests and tools.
struct ZorHooks {
  // The run's instantiated level content (CharacterControl.currentLevel), parent of released
  // weapons. Filled in by the character run; without it released weapons go to the scene root.
  static inline std::function<platform::GameObject*()> levelContent;
  // Replaces the sound object (SoundManager.PlaySfx) as the player of the objects' sound
  // effects; tests and tools fill it in to hear which effects play.
  static inline std::function<void(int id)> playSound;

  // Unbinds one of the run's timeline tracks (CharacterControl.SetNullGenericBinding) and
  // rebuilds the run's timeline graph at its current time (CharacterControl.RebuildGraph).
  // Filled in by the character run.
  static inline std::function<void(const platform::TrackAsset* track)> setNullGenericBinding;
  static inline std::function<void()> rebuildGraph;

  // A weapon-throw marker fired (its Id, Angle in degrees, Power, Spin). Raised by the
  // character run's WeaponThrowMarkerReceiver.onReceive.
  static inline platform::Event<int, float, float, float> weaponThrow;
  // A weapon-make marker fired (its Id). Raised by the character run's
  // WeaponMakeMarkerReceiver.onReceive.
  static inline platform::Event<int> weaponMake;

  static platform::GameObject* LevelContent() { return levelContent ? levelContent() : nullptr; }
  // Plays sound effect `id` through `playSound` or else the sound object.
  static void PlaySound(int id);
  static void SetNullGenericBinding(const platform::TrackAsset* track) {
    if (setNullGenericBinding) setNullGenericBinding(track);
  }
  static void RebuildGraph() {
    if (rebuildGraph) rebuildGraph();
  }
  static void Reset();
};
