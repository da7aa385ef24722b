/*
 * Appends analytics records to a local file, one JSON object per line, and can hook the process's
 * terminate handler so that an uncaught exception leaves a record too. Start opens the gate:
 * events and crashes reported before it are dropped. Records pass through AppendLine, which hands
 * them to the storage writer during a frame and otherwise writes them on the spot. The crash
 * target and the previous terminate handler are process-wide, so the instances of the service
 * share them.
 */
#include "platform/services/DesktopAnalyticsService.h"

#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/storage/Storage.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

DesktopAnalyticsService*& CrashTarget() {
  static DesktopAnalyticsService* target = nullptr;
  return target;
}

// Filled when OnTerminate is installed; OnTerminate chains to it and the destructor puts it back.
std::terminate_handler& PreviousTerminate() {
  static std::terminate_handler previous = nullptr;
  return previous;
}

// Records the uncaught exception, then lets the process end as it would have.
[[noreturn]] void OnTerminate() {
  std::string reason = "terminate called";
  if (auto error = std::current_exception()) {
    try {
      // An exception_ptr cannot be inspected directly; rethrowing it lets the catch clauses below
      // tell the types apart.
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      reason = std::string("uncaught exception: ") + e.what();
    } catch (...) {
      reason = "uncaught exception of unknown type";
    }
  }
  if (DesktopAnalyticsService* target = CrashTarget()) target->ReportCrash(reason);
  if (std::terminate_handler previous = PreviousTerminate()) previous();
  // Reached when there is no previous handler or when it returns; a terminate handler must not
  // return.
  std::abort();
}

// Returns string literals, so the pointer that Start captures is still valid when the writer
// thread makes the line later.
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

std::string LineText(const Json& line) {
  // Indent -1 gives compact output and line breaks inside strings are escaped, so a record stays
  // on one line. Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

// Adds the line `make` gives, with the time of the call, to the file. Inside a frame the writer
// thread makes and writes it, in order with the other lines and writes; a crash's line is
// written at once, after those.
void AppendLine(std::function<Json()> make, bool now = false) {
  const int64_t ticks = Clock::Current().Now().ticks;
  auto text = [make = std::move(make), ticks] {
    Json line = make();
    // The ordered JSON type keeps insertion order, so the time comes last, after "event" and
    // "params" for example.
    line["ticks"] = ticks;
    return LineText(line);
  };
  const auto path = DesktopAnalyticsService::FilePath();
  if (Engine* engine = Engine::Current(); !now && engine && engine->inFrame()) {
    Storage::AppendLater(
        path,
        [text = std::move(text)] {
          const std::string line = text();
          return std::vector<uint8_t>(line.begin(), line.end());
        },
        [path](const std::string& why) {
          Debug::LogWarning("analytics: cannot append to " + path.string() + ": " + why);
        });
    return;
  }
  if (now) Storage::WaitForWrites();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << text();
  if (!out) Debug::LogWarning("analytics: cannot append to " + path.string());
}

}  // namespace

DesktopAnalyticsService::~DesktopAnalyticsService() {
  // If a newer service has become the target, the handler now serves that one and must stay
  // installed.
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
    // Installed only while there is no target. With a target the handler is already OnTerminate,
    // and set_terminate would return OnTerminate itself as the previous one, which would then call
    // itself without end.
    if (!CrashTarget()) PreviousTerminate() = std::set_terminate(&OnTerminate);
    CrashTarget() = this;
  }
  // The key is a deployment secret: only whether one was given is recorded.
  AppendLine([crash = config.crashReporting, sdk = config.sdkLogging,
              level = LevelName(config.logLevel), keySet = !config.apiKey.empty()] {
    return Json{{"start",
                 {{"crashReporting", crash},
                  {"sdkLogging", sdk},
                  {"logLevel", level},
                  {"apiKeySet", keySet}}}};
  });
  if (config.sdkLogging) Debug::Log("analytics: started");
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (!started_) return;
  // Captures copies, because the lambda may run after the caller's name and params are gone.
  AppendLine([name, params] {
    // Starting from an object makes empty params come out as {} and not as null.
    Json values = Json::object();
    for (const auto& [key, value] : params) values[key] = value;
    return Json{{"event", name}, {"params", std::move(values)}};
  });
}

void DesktopAnalyticsService::ReportCrash(const std::string& reason) {
  if (!started_ || !crashReporting_) return;
  AppendLine([reason] { return Json{{"crash", reason}}; }, true);
}

}  // namespace platform
