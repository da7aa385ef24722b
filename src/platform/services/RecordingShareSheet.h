#pragma once

#include <vector>

#include "platform/services/ShareSheet.h"

namespace platform {

// Test stand-in: keeps every share request.
class RecordingShareSheet final : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override { shared.push_back(request); }
  std::vector<ShareRequest> shared;
};

}  // namespace platform
