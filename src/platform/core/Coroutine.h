#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Component;

// What a suspended coroutine waits for before the frame loop resumes it. A time, predicate or
// child wait set inside a fixed step is checked after each fixed step instead of once a frame
// (game time is then that of the steps, real time the steps' own clock), so what a run's physics
// and timeline start goes on in step with them whatever the frame times are.
struct WaitCondition {
  enum class Kind {
    NextFrame,    // the coroutine stage of a later frame
    GameSeconds,  // scaled game time reached `until`
    RealSeconds,  // real time since start reached `until`
    Until,        // `predicate` holds (checked once per frame)
    FixedStep,    // after the next physics step
    EndOfFrame,   // after rendering, this frame
    Child,        // a nested coroutine has finished
  };
  Kind kind = Kind::NextFrame;
  bool inFixedStep = false;  // set inside a fixed step (see above)
  double until = 0.0;
  long long frame = 0;
  std::function<bool()> predicate;
  std::shared_ptr<struct CoroutineState> child;
};

// A coroutine function returns this. Give it to Component::StartCoroutine, or co_await it from
// another coroutine to run it nested.
class Coroutine {
 public:
  struct promise_type {
    WaitCondition wait;
    std::exception_ptr error;

    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a coroutine runs it nested: the caller resumes once it has finished.
  struct Awaiter {
    Coroutine& child;
    bool await_ready() const noexcept { return !child.handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & { return Awaiter{*this}; }
  Awaiter operator co_await() && { return Awaiter{*this}; }

 private:
  Handle handle_;
};

// Shared state of a running coroutine; the runner owns it, handles watch it.
struct CoroutineState {
  Coroutine::Handle handle;
  Component* owner = nullptr;
  bool running = false;  // inside resume right now
  bool done = false;
  bool stopped = false;
  ~CoroutineState() {
    if (handle) handle.destroy();
  }
};

// Names a started coroutine so it can be stopped; empty once it ended.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::weak_ptr<CoroutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
  }
  explicit operator bool() const { return running(); }
  std::shared_ptr<CoroutineState> lock() const { return state_.lock(); }

 private:
  std::weak_ptr<CoroutineState> state_;
};

// The awaitables a coroutine can wait on.
namespace Wait {

struct Awaitable {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(condition); }
  void await_resume() const noexcept {}
};

// Resume on the next frame (the classic "yield return null").
Awaitable NextFrame();
// Resume after `seconds` of game time (scaled; frozen while the time scale is 0).
Awaitable Seconds(double seconds);
// Resume after `seconds` of real time since start, whatever the time scale (inside a fixed step:
// of the real time the steps stand for, Time::stepRealtime).
Awaitable Realtime(double seconds);
// Resume on the first frame on which `predicate` holds (checked once per frame, or after each
// fixed step when set inside one).
Awaitable Until(std::function<bool()> predicate);
// Resume once `predicate` no longer holds.
Awaitable While(std::function<bool()> predicate);
// Resume after the next physics step.
Awaitable FixedStep();
// Resume at the end of this frame, after rendering.
Awaitable EndOfFrame();

}  // namespace Wait

}  // namespace platform
