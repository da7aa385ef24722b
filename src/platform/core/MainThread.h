#pragma once

#include <functional>

namespace platform {

// Work handed to the main thread from any thread; the frame loop runs it at the start of the
// next frame, in the order it was posted.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far (the frame loop calls this).
  static void Drain();
  static void Reset();
};

}  // namespace platform
