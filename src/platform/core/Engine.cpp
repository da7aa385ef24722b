/*
 * Runs the game frame by frame: clocks first, then queued main-thread work, the fixed steps that
 * are due, updates, animation, cameras and rendering, and last the destroys and end-of-frame
 * tasks. Systems come from registered factories in ascending order and are called in that order at
 * each stage. Engines can nest: each remembers the one that was current before it.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

std::vector<EngineSystemRegistry::Entry>& SystemEntries() {
  static std::vector<EngineSystemRegistry::Entry> entries;
  return entries;
}

constexpr double kMaxGameStep = 1.0 / 3.0;

// Keeps a failing system or task from costing the others their turn in the frame.
template <class F>
void Guarded(const char* stage, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("exception in ") + stage + ": " + e.what());
  }
}

}  // namespace

bool EngineSystemRegistry::Register(int order, Factory factory) {
  auto& entries = SystemEntries();
  entries.push_back({order, std::move(factory)});
  // A stable sort, so systems with equal order keep the order in which they were registered.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  return true;
}

const std::vector<EngineSystemRegistry::Entry>& EngineSystemRegistry::Entries() {
  return SystemEntries();
}

Engine::Engine() : scene_(std::make_unique<Scene>()), previous_(CurrentEngine()) {
  CurrentEngine() = this;
  // Factories run with this engine already current and its scene made; one that returns null adds
  // no system.
  for (auto& entry : EngineSystemRegistry::Entries())
    if (auto system = entry.factory(*this)) systems_.push_back(std::move(system));
}

Engine::~Engine() {
  // The scene goes first, while the systems exist and this engine is still current, so its
  // teardown can reach both.
  scene_->Clear();
  scene_.reset();
  systems_.clear();
  if (CurrentEngine() == this) CurrentEngine() = previous_;
}

Engine* Engine::Current() { return CurrentEngine(); }

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  return systems_.back().get();
}

void Engine::AtEndOfFrame(std::function<void()> task) { endOfFrame_.push_back(std::move(task)); }

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_->BroadcastApplicationPause(paused);
}

void Engine::RunFrame(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  inFrame_ = true;
  // Clears the flag on every way out of the frame, including an exception.
  struct FrameEnd {
    bool& flag;
    ~FrameEnd() { flag = false; }
  } frameEnd{inFrame_};
  Time::frameCount_ += 1;
  Time::unscaledDeltaTime_ = static_cast<float>(realSeconds);
  Time::realtime_ += realSeconds;
  // Only game time is capped: a 2 s hitch advances it by 1/3 s, or 1/6 s at time scale 0.5, while
  // the real clock takes the full 2 s.
  const double gameStep = std::min(realSeconds, kMaxGameStep) * Time::timeScale_;
  Time::deltaTime_ = static_cast<float>(gameStep);
  Time::time_ += gameStep;

  Guarded("main-thread work", [] { MainThread::Drain(); });
  for (auto& s : systems_) Guarded("frame start", [&] { s->OnFrameStart(); });
  scene_->RunStart();

  // The remainder carries over: with steps of 0.02 s, a game step of 0.05 s runs two and leaves
  // 0.01 s for the next frame.
  fixedAccumulator_ += gameStep;
  const double fixed = Time::fixedDeltaTime_;
  // A small tolerance keeps float drift from dropping a step that is due. A pause that begins
  // inside a step holds the steps still due until the game goes on.
  while (Time::timeScale_ > 0 && fixedAccumulator_ + 1e-9 >= fixed) {
    fixedAccumulator_ -= fixed;
    Time::fixedTime_ += fixed;
    // At time scale 0.5 a step of 0.02 s stands for 0.04 s of real time. The loop condition rules
    // out a division by zero.
    Time::stepRealtime_ += fixed / Time::timeScale_;
    // Waits set from here until the flag is cleared are checked after fixed steps. The listeners
    // below run with it cleared, so theirs are checked once a frame.
    Time::inFixedStep_ = true;
    scene_->RunFixedUpdate();
    for (auto& s : systems_) Guarded("fixed step", [&] { s->OnFixedStep(); });
    scene_->coroutines().ResumeFixedStep();
    for (auto& s : systems_) Guarded("fixed animation", [&] { s->OnFixedAnimate(); });
    // What the step made starts before the next step, not at a frame's pace.
    scene_->RunStart();
    Time::inFixedStep_ = false;
    Guarded("fixed step listeners", [&] { fixedStepEnded.Invoke(); });
  }

  // Catches what the listeners created after the last step, so it starts before its first Update.
  scene_->RunStart();
  scene_->RunUpdate();
  scene_->coroutines().ResumeFrame();
  for (auto& s : systems_) Guarded("animation", [&] { s->OnAnimate(); });
  scene_->RunLateUpdate();
  for (auto& s : systems_) Guarded("cameras", [&] { s->OnCameras(); });
  for (auto& s : systems_) Guarded("render", [&] { s->OnRender(); });
  scene_->coroutines().ResumeEndOfFrame();
  // After the end-of-frame coroutines, so objects marked for destruction last through the whole
  // frame.
  scene_->FlushDestroys();

  // Taken out before running, so a task that queues another leaves this loop undisturbed and the
  // new one runs next frame.
  auto tasks = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& task : tasks) Guarded("end-of-frame task", [&] { task(); });
}

}  // namespace platform
