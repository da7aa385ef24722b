#pragma once

#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/timeline/PlayableDirector.h"

// The second timeline player of the run: a start timeline when a run begins, a success or
// failure timeline at the level end, and an idle loop after each of them.
class MasterControl final : public platform::Component {
 public:
  platform::Ref<platform::PlayableDirector> director;
  platform::AssetReference startGame, successGameEnd, failedGameEnd, idleLoop;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("director", director);
    v.Field("startGame", startGame);
    v.Field("successGameEnd", successGameEnd);
    v.Field("failedGameEnd", failedGameEnd);
    v.Field("idleLoop", idleLoop);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Stops the director and stands at local x -4.
  void Prepare();
  // Stands at local x `x` and plays the start timeline once.
  void StartGame(float x);
  // Stands 4 units left of the character and plays the success or failure timeline once.
  void GameOver(bool success, float playerX);
  // Loads the start timeline, the end timelines and the idle loop that follows them ahead, so
  // neither the run's first frame nor the level's end parses any of them.
  void PreloadTimelines();

 private:
  void OnStopped(platform::PlayableDirector& stopped);
  void PlayOnce(const platform::AssetReference& timeline, double initialTime);
  void SetLocalX(float x);
  platform::ListenerId stoppedListener_ = 0;
};
