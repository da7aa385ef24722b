#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace platform {

// The frame loop. One frame: main-thread work and input → fixed steps (each: FixedUpdate,
// physics, contact messages, after-step waits, timelines and skeletons, Start of what the step
// made) → Start, Update → coroutines → interface animation → LateUpdate → cameras → render →
// end-of-frame waits → destructions → end-of-frame tasks. Everything that decides a run moves
// in the fixed steps of 0.02 s of game time, so frame times change how often the picture is
// drawn, never what happens.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine the game runs on (the last one created and not yet destroyed).
  static Engine* Current();

  Scene& scene() { return *scene_; }

  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);

  // Advances by `realSeconds` of real time (the game time step is that times the time scale,
  // capped at a third of a second) and runs one frame.
  void RunFrame(double realSeconds);
  // Runs once at the end of the current frame (scene loads use it).
  void AtEndOfFrame(std::function<void()> task);
  // True while RunFrame runs (work done then can wait for the frame's end).
  bool inFrame() const { return inFrame_; }
  // Tells components that the application went to the background (true) or came back.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  // Raised after each fixed step (tools read the state a step left).
  Event<> fixedStepEnded;

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::function<void()>> endOfFrame_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool inFrame_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace platform
