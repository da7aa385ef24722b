/*
 * Holds a mutex-guarded queue of callbacks. Drain swaps it into a local batch and runs that with
 * the lock released, so a callback may call Post without deadlocking; what it posts waits for the
 * next Drain.
 */
#include "platform/core/MainThread.h"

#include "platform/core/StaticReset.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
std::mutex mutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(mutex);
  queue.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    batch.swap(queue);
  }
  for (auto& work : batch) work();
}

void MainThread::Reset() {
  std::lock_guard lock(mutex);
  queue.clear();
}

namespace {
void ResetMainThread() { MainThread::Reset(); }
PLATFORM_STATIC_RESET(ResetMainThread);
}  // namespace

}  // namespace platform
