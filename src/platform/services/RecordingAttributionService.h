#pragma once

#include <vector>

#include "platform/services/AttributionService.h"

namespace platform {

// Test stand-in for the attribution SDK: keeps every report.
class RecordingAttributionService final : public AttributionService {
 public:
  void ReportAdRevenue(const AdRevenue& revenue) override { reports.push_back(revenue); }

  std::vector<AdRevenue> reports;
};

}  // namespace platform
