#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace platform {

// Test stand-in for the analytics SDK: keeps every call for inspection. Events are recorded
// whether or not Start was called, so a test sees what the game sent.
class RecordingAnalyticsService final : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    AnalyticsParams params;
  };

  // Answers `dependencyAnswer` at once.
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void Start(const AnalyticsConfig& config) override;
  bool started() const override { return config.has_value(); }
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;
  void ReportCrash(const std::string& reason) override { crashes.push_back(reason); }

  DependencyStatus dependencyAnswer = DependencyStatus::Available;
  int dependencyChecks = 0;
  std::optional<AnalyticsConfig> config;
  std::vector<Event> events;
  std::vector<std::string> crashes;
};

}  // namespace platform
