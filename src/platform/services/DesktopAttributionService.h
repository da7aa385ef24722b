#pragma once

#include <filesystem>

#include "platform/services/AttributionService.h"

namespace platform {

// Desktop attribution: each ad revenue report is appended as one JSON line to
// "attribution.jsonl" in the persistent data directory. Nothing is uploaded.
class DesktopAttributionService final : public AttributionService {
 public:
  void ReportAdRevenue(const AdRevenue& revenue) override;

  // The file the lines go to.
  static std::filesystem::path FilePath();
};

}  // namespace platform
