#pragma once

#include <filesystem>

#include "platform/services/AnalyticsService.h"

namespace platform {

// Desktop analytics: each event, and each crash report, is appended as one JSON line to
// "analytics.jsonl" in the persistent data directory, where a developer can read them.
// Implemented: start options, events, crash reports (uncaught exceptions once crash reporting
// is on). Not implemented: upload, sessions, user properties.
class DesktopAnalyticsService final : public AnalyticsService {
 public:
  ~DesktopAnalyticsService() override;

  // Answers Available on the next frame.
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void Start(const AnalyticsConfig& config) override;
  bool started() const override { return started_; }
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;
  void ReportCrash(const std::string& reason) override;

  // The file the lines go to.
  static std::filesystem::path FilePath();

 private:
  bool started_ = false;
  bool crashReporting_ = false;
};

}  // namespace platform
