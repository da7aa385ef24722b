/*
 * Builds the conditions a coroutine leaves in its promise when it suspends, which the runner later
 * checks against the clocks. Deadlines and the fixed-step flag are taken when the Wait function is
 * called, so they belong to the stage that called it.
 */
#include "platform/core/Coroutine.h"

#include "platform/core/CoroutineRunner.h"
#include "platform/core/Time.h"

namespace platform {

// The child runs up to its first wait inside StartNested, before the parent's own wait is stored.
// Without a current runner the child is never released or run, and the null state counts as
// finished.
void Coroutine::Awaiter::await_suspend(Handle parent) {
  CoroutineRunner* runner = CoroutineRunner::Current();
  auto state = runner ? runner->StartNested(child.Release()) : nullptr;
  WaitCondition wait;
  wait.kind = WaitCondition::Kind::Child;
  wait.inFixedStep = Time::inFixedTimeStep();
  wait.child = std::move(state);
  parent.promise().wait = std::move(wait);
}

namespace Wait {

Awaitable NextFrame() {
  Awaitable a;
  a.condition.kind = WaitCondition::Kind::NextFrame;
  // A wait set in frame 10 is due only when the count exceeds 10, so frame 10's own coroutine
  // stage passes over it.
  a.condition.frame = Time::frameCount();
  return a;
}

Awaitable Seconds(double seconds) {
  Awaitable a;
  a.condition.kind = WaitCondition::Kind::GameSeconds;
  a.condition.inFixedStep = Time::inFixedTimeStep();
  a.condition.until = Time::time() + seconds;
  return a;
}

Awaitable Realtime(double seconds) {
  Awaitable a;
  a.condition.kind = WaitCondition::Kind::RealSeconds;
  a.condition.inFixedStep = Time::inFixedTimeStep();
  a.condition.until =
      (a.condition.inFixedStep ? Time::stepRealtime() : Time::realtimeSinceStartup()) + seconds;
  return a;
}

Awaitable Until(std::function<bool()> predicate) {
  Awaitable a;
  a.condition.kind = WaitCondition::Kind::Until;
  a.condition.inFixedStep = Time::inFixedTimeStep();
  a.condition.predicate = std::move(predicate);
  return a;
}

Awaitable While(std::function<bool()> predicate) {
  return Until([p = std::move(predicate)] { return !p(); });
}

Awaitable FixedStep() {
  Awaitable a;
  a.condition.kind = WaitCondition::Kind::FixedStep;
  return a;
}

Awaitable EndOfFrame() {
  Awaitable a;
  a.condition.kind = WaitCondition::Kind::EndOfFrame;
  return a;
}

}  // namespace Wait

}  // namespace platform
