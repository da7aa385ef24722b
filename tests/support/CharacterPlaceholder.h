#pragma once

#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "play/CharacterControl.h"
#include "play/CharacterLink.h"

// Stands in the main scene for the character until the character run is built: it knows the
// size of the level table and each level's background, and remembers what the flow asked of
// it. A run counts as playing from CreateTimeLine until Retry (or `directorStopped` is set).
class CharacterPlaceholder final : public platform::Component, public CharacterLink {
 public:
  void Retry() override {
    ++retries;
    runningLevel = -1;
    directorStopped = true;
  }
  void CreateTimeLine(int level) override {
    runningLevel = level;
    directorStopped = false;
    speed = 1;
    ++timelines;
  }
  void PlayAnimation(int track, const std::string& name, bool loop) override {
    animationTrack = track;
    animation = name;
    animationLoop = loop;
  }
  void SetSkin(const std::string& value) override { skin = value; }
  // Announces the change as the character run does, so the HUD's speed buttons follow.
  void SetSpeed(float value) override {
    speed = value;
    CharacterControl::onSpeedChange.Invoke();
  }
  void PreviewPlay() override { ++previewReplays; }
  bool isDirectorStopped() const override { return directorStopped; }
  bool isLevelOver() const override { return false; }
  int levelCount() const override { return levels; }
  platform::AssetReference levelBackground(int level) const override {
    if (level < 0 || level >= static_cast<int>(backgrounds.size())) return {};
    return backgrounds[level];
  }

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("levels", levels);
    v.Field("backgrounds", backgrounds);
  }

  // Authored: the number of levels and the background of each (missing ones are empty).
  int levels = 0;
  std::vector<platform::AssetReference> backgrounds;

  // What the flow asked.
  int retries = 0;
  int timelines = 0;
  int previewReplays = 0;
  int runningLevel = -1;
  bool directorStopped = true;
  float speed = 1;
  int animationTrack = -1;
  std::string animation;
  bool animationLoop = false;
  std::string skin;
};
