#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Engine;

// A service of the frame loop (physics, animation, cameras, rendering, input). The engine calls
// each stage on every system in the order of their `order` values.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame: input events and platform polling.
  virtual void OnFrameStart() {}
  // Each fixed step, after FixedUpdate: the physics step and its contact messages.
  virtual void OnFixedStep() {}
  // Each fixed step, after the after-step waits: what moves the game's objects (timelines,
  // skeletons, animators of world objects) advances by the step, so the outcome of a run never
  // depends on the frame times.
  virtual void OnFixedAnimate() {}
  // After Update and coroutines: what only shows (interface animators, particles), by the frame.
  virtual void OnAnimate() {}
  // After LateUpdate: virtual cameras.
  virtual void OnCameras() {}
  // Drawing the frame.
  virtual void OnRender() {}
};

// Systems registered here are created by every Engine, so a subsystem plugs itself into the
// frame loop without the executables or the test harness having to know it.
class EngineSystemRegistry {
 public:
  using Factory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;
  // Lower `order` runs first within each stage. Returns true for static initialisers.
  static bool Register(int order, Factory factory);
  struct Entry {
    int order;
    Factory factory;
  };
  static const std::vector<Entry>& Entries();
};

}  // namespace platform
