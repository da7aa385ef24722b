/*
 * Records analytics calls in public members; the dependency answer is given inside
 * CheckDependencies itself, before it returns.
 */
#include "platform/services/RecordingAnalyticsService.h"

namespace platform {

void RecordingAnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> done) {
  ++dependencyChecks;
  if (done) done(dependencyAnswer);
}

// A second Start overwrites the earlier config.
void RecordingAnalyticsService::Start(const AnalyticsConfig& started) { config = started; }

void RecordingAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
  events.push_back({name, params});
}

}  // namespace platform
