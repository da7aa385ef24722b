#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebResponse.h"

namespace platform {

// Runs web requests without blocking the frame loop: transfers advance at the start of each
// frame and their completions run there, on the main thread. One system per engine; transfers
// still open when the engine goes away are abandoned without calling their completions.
class WebRequestSystem final : public EngineSystem {
 public:
  using Completion = std::function<void(const WebResponse&)>;

  WebRequestSystem();
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;
  ~WebRequestSystem() override;

  // Starts `request` on the current engine; `done` runs on the main thread in a later frame.
  // Returns false (and never calls `done`) when no engine is running.
  static bool Send(const WebRequest& request, Completion done);

  // Starts `request` on this system; `done` runs from a later OnFrameStart.
  void Start(const WebRequest& request, Completion done);
  // Requests started and not yet completed (those waiting for the library to open included).
  size_t activeCount() const { return transfers_.size() + waiting_.size(); }
  // Blocks up to `milliseconds` of wall-clock time until an open transfer has something to
  // report. For drivers that run frames faster than real time (headless tools and tests).
  void Wait(int milliseconds);

  void OnFrameStart() override;

 private:
  struct Transfer;
  void Finish(Transfer& transfer, int curlCode);

  struct Waiting {
    WebRequest request;
    Completion done;
  };

  void* multi_ = nullptr;  // CURLM*, kept out of the header
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<Waiting> waiting_;  // sent before the library was open, in order
};

}  // namespace platform
