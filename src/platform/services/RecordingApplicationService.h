#pragma once

#include "platform/services/ApplicationService.h"

namespace platform {

// Test stand-in: counts quit requests and quits nothing.
class RecordingApplicationService final : public ApplicationService {
 public:
  void Quit() override { ++quits; }
  int quits = 0;
};

}  // namespace platform
