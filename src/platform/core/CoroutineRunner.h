#pragma once

#include <memory>
#include <vector>

#include "platform/core/Coroutine.h"

namespace platform {

// Keeps the running coroutines of a scene and resumes each at its stage of the frame.
class CoroutineRunner {
 public:
  CoroutineRunner() = default;
  CoroutineRunner(const CoroutineRunner&) = delete;
  CoroutineRunner& operator=(const CoroutineRunner&) = delete;
  ~CoroutineRunner();

  // Runs the coroutine at once up to its first wait and keeps it if it did not finish.
  CoroutineHandle Start(Component* owner, Coroutine coroutine);
  void Stop(const CoroutineHandle& handle);
  void StopAll(const Component* owner);
  void Clear();

  // The coroutine stage of the frame: frame, time and predicate waits, finished children.
  void ResumeFrame();
  // After each physics step: its FixedStep waits and the waits set inside fixed steps.
  void ResumeFixedStep();
  // After rendering.
  void ResumeEndOfFrame();

  size_t count() const;

  // The runner resuming a coroutine right now (nested coroutines start on it).
  static CoroutineRunner* Current();
  // Starts a nested coroutine for the owner of the coroutine being resumed.
  std::shared_ptr<CoroutineState> StartNested(Coroutine::Handle handle);

 private:
  enum class Stage { Frame, FixedStep, EndOfFrame };
  void ResumeStage(Stage stage);
  bool IsDue(const CoroutineState& state, Stage stage) const;
  void Resume(const std::shared_ptr<CoroutineState>& state);
  void Compact();

  std::vector<std::shared_ptr<CoroutineState>> list_;
  int depth_ = 0;  // > 0 while a pass is iterating list_
};

}  // namespace platform
