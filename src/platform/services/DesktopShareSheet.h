#pragma once

#include "platform/services/ShareSheet.h"

namespace platform {

// Desktop share sheet: there is no app to share with, so the text (and the attached file's
// path) is written to "shared.txt" in the persistent data directory and logged. Nothing is
// opened or run.
class DesktopShareSheet final : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override;

  static constexpr const char* kFileName = "shared.txt";
};

}  // namespace platform
