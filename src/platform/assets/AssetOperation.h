#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/LoadError.h"
#include "platform/core/Event.h"

namespace platform {

class AssetOperationBase {
 public:
  virtual ~AssetOperationBase() = default;
  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  // Why it failed ("" when it did not).
  const std::string& error() const { return error_; }
  // Finishes the work now if it has not run yet (the blocking wait).
  virtual void Run() = 0;

 protected:
  bool done_ = false;
  std::string error_;
};

// An asset load or instantiation that completes on a later frame, or at once on WaitForCompletion.
template <class T>
class AssetOperation final : public AssetOperationBase {
 public:
  void SetWork(std::function<T()> work) { work_ = std::move(work); }

  // Raised once, on completion (success or failure).
  Event<AssetOperation&> Completed;

  const T& Result() const { return result_; }
  const T& WaitForCompletion() {
    Run();
    return result_;
  }

  void Run() override {
    if (done_) return;
    try {
      result_ = work_();
    } catch (const std::exception& e) {
      error_ = e.what();
    }
    done_ = true;
    work_ = nullptr;
    Completed.Invoke(*this);
  }

 private:
  std::function<T()> work_;
  T result_{};
};

}  // namespace platform
