#include "platform/services/DesktopAnalyticsService.h"

#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/storage/Storage.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

DesktopAnalyticsService*& CrashTarget() {
  static DesktopAnalyticsService* target = nullptr;
  return target;
}

std::terminate_handler& PreviousTerminate() {
  static std::terminate_handler previous = nullptr;
  return previous;
}

// Records the uncaught exception, then lets the process end as it would have.
[[noreturn]] void OnTerminate() {
  std::string reason = "terminate called";
  if (auto error = std::current_exception()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      reason = std::string("uncaught exception: ") + e.what();
    } catch (...) {
      reason = "uncaught exception of unknown type";
    }
  }
  if (DesktopAnalyticsService* target = CrashTarget()) target->ReportCrash(reason);
  if (std::terminate_handler previous = PreviousTerminate()) previous();
  std::abort();
}

const char* LevelName(AnalyticsLogLevel level) {
  switch (level) {
    case AnalyticsLogLevel::Verbose:
      return "verbose";
    case AnalyticsLogLevel::Debug:
      return "debug";
    case AnalyticsLogLevel::Info:
      return "info";
    case AnalyticsLogLevel::Warning:
      return "warning";
    case AnalyticsLogLevel::Error:
      return "error";
    case AnalyticsLogLevel::None:
      return "none";
  }
  return "info";
}

void AppendLine(Json line) {
  const DateTime now = Clock::Current().Now();
  line["ticks"] = now.ticks;
  const auto path = DesktopAnalyticsService::FilePath();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  if (!out) Debug::LogWarning("analytics: cannot append to " + path.string());
}

}  // namespace

DesktopAnalyticsService::~DesktopAnalyticsService() {
  if (CrashTarget() == this) {
    CrashTarget() = nullptr;
    std::set_terminate(PreviousTerminate());
  }
}

std::filesystem::path DesktopAnalyticsService::FilePath() {
  return Storage::persistentDataPath() / "analytics.jsonl";
}

void DesktopAnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> done) {
  if (done) MainThread::Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

void DesktopAnalyticsService::Start(const AnalyticsConfig& config) {
  started_ = true;
  crashReporting_ = config.crashReporting;
  if (crashReporting_ && CrashTarget() != this) {
    if (!CrashTarget()) PreviousTerminate() = std::set_terminate(&OnTerminate);
    CrashTarget() = this;
  }
  // The key is a deployment secret: only whether one was given is recorded.
  AppendLine(Json{{"start",
                   {{"crashReporting", config.crashReporting},
                    {"sdkLogging", config.sdkLogging},
                    {"logLevel", LevelName(config.logLevel)},
                    {"apiKeySet", !config.apiKey.empty()}}}});
  if (config.sdkLogging) Debug::Log("analytics: started");
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (!started_) return;
  Json values = Json::object();
  for (const auto& [key, value] : params) values[key] = value;
  AppendLine(Json{{"event", name}, {"params", std::move(values)}});
}

void DesktopAnalyticsService::ReportCrash(const std::string& reason) {
  if (!started_ || !crashReporting_) return;
  AppendLine(Json{{"crash", reason}});
}

}  // namespace platform
