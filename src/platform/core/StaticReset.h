#pragma once

#include <functional>

namespace platform {

// Process-wide holders register how to return to a fresh state, so each test starts as if the
// process had just begun.
class StaticReset {
 public:
  // Returns true so it can initialise a static: `static bool r = StaticReset::Register(...)`.
  static bool Register(std::function<void()> reset);
  static void ResetAll();
};

}  // namespace platform

// Registers a reset function at static-initialisation time.
#define PLATFORM_STATIC_RESET(fn) \
  [[maybe_unused]] static const bool platformStaticReset_##fn = ::platform::StaticReset::Register(fn)
