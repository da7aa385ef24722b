#pragma once

#include <string>

#include "platform/assets/AssetReference.h"

// What the game flow asks of the character (CharacterControl of the character run). The
// component on MainManager::characterControl implements it; the flow's tests put a recording
// stand-in there instead.
class CharacterLink {
 public:
  virtual ~CharacterLink() = default;

  // Destroys the level content and resets the character.
  virtual void Retry() = 0;
  // Instantiates the level content, binds its timeline and plays it.
  virtual void CreateTimeLine(int level) = 0;
  // Plays an animation of the character's skeleton on a track.
  virtual void PlayAnimation(int track, const std::string& name, bool loop) = 0;
  // Wears the skin and refreshes the pose at once.
  virtual void SetSkin(const std::string& skin) = 0;
  // Play speed of the running run (1, 1.5 or 2).
  virtual void SetSpeed(float speed) = 0;
  // Replays the running preview from its start at double speed.
  virtual void PreviewPlay() = 0;
  // The run's timeline has stopped (or none is running).
  virtual bool isDirectorStopped() const = 0;
  // The run's level is over, or its end is decided and only delayed.
  virtual bool isLevelOver() const = 0;
  // Loads ahead (in an idle frame) what the run's start and the level's end would otherwise load
  // in their frames.
  virtual void PrepareLevelEnd() {}
  // Number of levels of the level table.
  virtual int levelCount() const = 0;
  // The level's background (empty when it has none).
  virtual platform::AssetReference levelBackground(int level) const = 0;
};
