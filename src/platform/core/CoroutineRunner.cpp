/*
 * Holds started coroutines in one list and resumes those whose wait is due at the stage being run.
 * Stopping only marks a state; Compact drops marked and finished ones once no pass or resume is
 * under way. Nested coroutines are entries of their own, and the parent polls the child's state
 * through its wait.
 */
#include "platform/core/CoroutineRunner.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// Resume saves and restores this pair around each coroutine, so they act as a stack when one
// coroutine starts another.
CoroutineRunner* currentRunner = nullptr;
CoroutineState* currentState = nullptr;
}  // namespace

CoroutineRunner::~CoroutineRunner() { Clear(); }

CoroutineRunner* CoroutineRunner::Current() { return currentRunner; }

CoroutineHandle CoroutineRunner::Start(Component* owner, Coroutine coroutine) {
  auto state = std::make_shared<CoroutineState>();
  state->handle = coroutine.Release();
  state->owner = owner;
  if (!state->handle) return {};
  // Listed before its first run, so a StopAll made from inside the coroutine finds it too.
  list_.push_back(state);
  Resume(state);
  return CoroutineHandle(state);
}

std::shared_ptr<CoroutineState> CoroutineRunner::StartNested(Coroutine::Handle handle) {
  if (!handle) return nullptr;
  auto state = std::make_shared<CoroutineState>();
  state->handle = handle;
  // Taking over the owner lets StopAll on a component end its nested coroutines as well.
  state->owner = currentState ? currentState->owner : nullptr;
  list_.push_back(state);
  Resume(state);
  return state;
}

void CoroutineRunner::Stop(const CoroutineHandle& handle) {
  if (auto s = handle.lock()) s->stopped = true;
  Compact();
}

void CoroutineRunner::StopAll(const Component* owner) {
  for (auto& s : list_)
    if (s->owner == owner) s->stopped = true;
  Compact();
}

void CoroutineRunner::Clear() {
  for (auto& s : list_) s->stopped = true;
  Compact();
}

size_t CoroutineRunner::count() const {
  return static_cast<size_t>(std::count_if(list_.begin(), list_.end(),
                                           [](const auto& s) { return !s->done && !s->stopped; }));
}

void CoroutineRunner::ResumeFrame() { ResumeStage(Stage::Frame); }
void CoroutineRunner::ResumeFixedStep() { ResumeStage(Stage::FixedStep); }
void CoroutineRunner::ResumeEndOfFrame() { ResumeStage(Stage::EndOfFrame); }

// Reads the wait from the promise, so the coroutine must be suspended and its frame alive. Waits
// with a stage of their own are settled first; the rest depend on where they were set.
bool CoroutineRunner::IsDue(const CoroutineState& state, Stage stage) const {
  const WaitCondition& w = state.handle.promise().wait;
  using K = WaitCondition::Kind;
  switch (w.kind) {
    case K::FixedStep:
      return stage == Stage::FixedStep;
    case K::EndOfFrame:
      return stage == Stage::EndOfFrame;
    case K::NextFrame:
      return stage == Stage::Frame && Time::frameCount() > w.frame;
    default:
      break;
  }
  // The other waits are checked where they were set: after the fixed steps or once a frame.
  if (stage != (w.inFixedStep ? Stage::FixedStep : Stage::Frame)) return false;
  switch (w.kind) {
    case K::GameSeconds:
      return Time::time() >= w.until;
    case K::RealSeconds:
      return (w.inFixedStep ? Time::stepRealtime() : Time::realtimeSinceStartup()) >= w.until;
    case K::Until:
      return !w.predicate || w.predicate();
    case K::Child:
      // A stopped child counts as finished; otherwise its parent would wait forever. The same goes
      // for a null child, left when no runner was current.
      return !w.child || w.child->done || w.child->stopped;
    default:
      return false;
  }
}

void CoroutineRunner::ResumeStage(Stage stage) {
  ++depth_;
  // The size is fixed up front, so what is started during the pass waits for a later one: with
  // three entries, a new one at index 3 is not visited.
  const size_t n = list_.size();
  for (size_t i = 0; i < n && i < list_.size(); ++i) {
    // A copy, not a reference: a resumed coroutine may start another, and the push_back can move
    // the vector's elements.
    std::shared_ptr<CoroutineState> s = list_[i];
    if (s->done || s->stopped || s->running) continue;
    if (IsDue(*s, stage)) Resume(s);
  }
  --depth_;
  Compact();
}

void CoroutineRunner::Resume(const std::shared_ptr<CoroutineState>& state) {
  CoroutineRunner* previousRunner = currentRunner;
  CoroutineState* previousState = currentState;
  currentRunner = this;
  currentState = state.get();
  state->running = true;
  // While this is above zero, a coroutine that stops itself or others only marks them, so no frame
  // is destroyed while it is executing.
  ++depth_;
  state->handle.resume();
  --depth_;
  state->running = false;
  currentRunner = previousRunner;
  currentState = previousState;
  // The final suspend keeps the frame alive after the body ends, so done() and the stored error
  // can still be read here.
  if (state->handle.done()) {
    state->done = true;
    // An exception ends only the coroutine that threw it. It is logged rather than passed on, and
    // a waiting parent sees a finished child and continues.
    if (auto error = state->handle.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Debug::LogError(std::string("exception in coroutine: ") + e.what());
      } catch (...) {
        Debug::LogError("unknown exception in coroutine");
      }
    }
  }
}

void CoroutineRunner::Compact() {
  if (depth_ > 0) return;  // never erase while a pass or a resume is iterating
  std::erase_if(list_, [](const auto& s) { return (s->done || s->stopped) && !s->running; });
}

}  // namespace platform
