#pragma once

#include <vector>

#include "platform/services/ShareSheet.h"

namespace platform {

// Test stand-in: keeps every share request and answers with `result`.
class RecordingShareSheet final : public ShareSheet {
 public:
  ShareResult Share(const ShareRequest& request) override {
    shared.push_back(request);
    return result;
  }
  std::vector<ShareRequest> shared;
  ShareResult result{true, {}};
};

}  // namespace platform
