#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Event parameters: text keys to text values, in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// How much the analytics SDK itself writes to its log.
enum class AnalyticsLogLevel { Verbose, Debug, Info, Warning, Error, None };

// What the crash-reporting platform's dependency check found.
enum class DependencyStatus { Available, Unavailable };

// Start-up options of the analytics SDK.
struct AnalyticsConfig {
  bool crashReporting = false;
  bool sdkLogging = false;
  AnalyticsLogLevel logLevel = AnalyticsLogLevel::Info;
  std::string apiKey;
};

// The analytics SDK with its crash reporting. Sending is fire-and-forget: nothing reports back,
// and events logged before Start are dropped.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // Checks that crash reporting can run; `done` gets the answer on the main thread.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void Start(const AnalyticsConfig& config) = 0;
  virtual bool started() const = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
  // Records a crash (with crash reporting on, an uncaught exception ends up here too).
  virtual void ReportCrash(const std::string& reason) = 0;

  // The installed service (the desktop one unless another was installed).
  static AnalyticsService& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<AnalyticsService> service);
};

}  // namespace platform
