#include "services/APIManager.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneApi.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/net/JsonWriter.h"
#include "platform/net/WebRequestSystem.h"
#include "platform/services/TalvoHelper.h"
#include "platform/storage/Storage.h"

namespace {

constexpr const char* kLevelSetPath = "/api3/LevelSet_Zor/index/format/json";
constexpr double kTimeoutSeconds = 30;
constexpr float kAfterSuccessSeconds = 1;
constexpr float kAfterFailureSeconds = 10;
constexpr float kEmptyQueueSeconds = 10;
constexpr float kFirstRequestSeconds = 1;
// Consecutive failures after which sending stops for the run.
constexpr int32_t kMaxRetries = 9;

platform::Ref<APIManager>& TheInstance() {
  static platform::Ref<APIManager> instance;
  return instance;
}

void ResetAPIManager() { TheInstance().reset(); }
PLATFORM_STATIC_RESET(ResetAPIManager);

float Now() { return static_cast<float>(platform::Time::realtimeSinceStartup()); }

// The shortest text that reads back as the same float, with a '.' whatever the locale.
std::string FloatText(float value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string RequestBody(const QRN::LogT& log) {
  platform::JsonWriter json;
  json.Add("bundle_id", log.bundle_id)
      .Add("os", log.os)
      .Add("nation", log.nation)
      .Add("muid", log.muid)
      .Add("version", log.version)
      .Add("level", std::to_string(log.level))
      .Add("sueccessyn", log.sueccessyn ? "Y" : "N")
      .Add("star", log.star)
      .Add("gametime", FloatText(log.gametime))
      .Add("skinid", log.skinid)
      .Add("usergold", std::to_string(log.usergold))
      .Add("hintyn", std::to_string(log.hintyn))
      .Add("inkamount", std::to_string(log.inkamount));
  return json.ToIndentedString();
}

std::string LevelSetUrl() {
  std::string base = platform::Settings::GetString("telemetry_base_url");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + kLevelSetPath;
}

// "20261223-100000" for a copy's name.
std::string Stamp(const platform::DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                t.Hour(), t.Minute(), t.Second());
  return buffer;
}

}  // namespace

APIManager* APIManager::Instance() {
  auto& instance = TheInstance();
  if (instance) return instance.get();
  platform::Scene* scene = platform::CurrentScene();
  if (!scene) return nullptr;
  platform::GameObject* object = scene->CreateGameObject("ApiManager");
  instance = object->AddComponent<APIManager>();
  platform::DontDestroyOnLoad(object);
  return instance.get();
}

void APIManager::LoadEvent() {
  levelLogQueue.clear();
  logPath = platform::Storage::persistentDataPath().string() + "/lhdde";
  if (!platform::Storage::Exists(logPath)) return;
  const auto bytes = platform::Storage::ReadAllBytes(logPath);
  if (!bytes) {
    SetAsideUnreadableLog(nullptr, "it cannot be read");
    return;
  }
  flatbuffers::Verifier verifier(bytes->data(), bytes->size());
  if (bytes->empty() || !QRN::VerifyLevelLogBuffer(verifier)) {
    SetAsideUnreadableLog(&*bytes, "it is not a valid level log");
    return;
  }
  const QRN::LevelLog* root = QRN::GetLevelLog(bytes->data());
  if (!root->history()) return;
  for (const QRN::Log* entry : *root->history()) {
    if (!entry) continue;
    QRN::LogT log;
    entry->UnPackTo(&log);
    levelLogQueue.push_back(std::move(log));
  }
}

void APIManager::SetAsideUnreadableLog(const std::vector<uint8_t>* bytes, const std::string& why) {
  const std::filesystem::path copy =
      logPath.string() + ".bad-" + Stamp(platform::Clock::Current().Now());
  bool copied = false;
  try {
    if (bytes) {
      platform::Storage::WriteAllBytes(copy, *bytes);
      copied = true;
    } else {
      std::error_code ec;
      copied = std::filesystem::copy_file(logPath, copy,
                                          std::filesystem::copy_options::overwrite_existing, ec);
    }
  } catch (const std::exception&) {
    copied = false;
  }
  // The original stays where it is until the next save replaces it.
  platform::Debug::LogError(
      "level log " + logPath.string() + " ignored: " + why +
      (copied ? "; kept as " + copy.string() : "; it could not be copied aside") +
      "; starting with an empty queue");
}

void APIManager::AddEvent(const QRN::LogT& log) {
  // Records already in the file come first; a queue never loaded would overwrite them.
  if (logPath.empty()) LoadEvent();
  levelLogQueue.push_back(log);
  try {
    SaveEvent();
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("level log not saved: ") + e.what());
  }
}

void APIManager::SaveEvent() {
  if (logPath.empty()) logPath = platform::Storage::persistentDataPath().string() + "/lhdde";
  QRN::LevelLogT file;
  file.history.reserve(levelLogQueue.size());
  for (const QRN::LogT& log : levelLogQueue)
    file.history.push_back(std::make_unique<QRN::LogT>(log));
  flatbuffers::FlatBufferBuilder builder;
  builder.Finish(QRN::LevelLog::Pack(builder, &file));
  platform::Storage::WriteAllBytes(logPath, builder.GetBufferPointer(), builder.GetSize());
}

std::string APIManager::GetCountryCode() {
  std::string code;
  try {
    code = platform::TalvoHelper::GetDeviceCountryCode();
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("country code unavailable: ") + e.what());
    code.clear();
  } catch (...) {
    code.clear();
  }
  if (code.empty()) return "NONE";
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return code;
}

void APIManager::Start() { nextRequestTime = Now() + kFirstRequestSeconds; }

void APIManager::Update() {
  const float now = Now();
  if (now < nextRequestTime || isRequestRunning) return;
  if (levelLogQueue.empty()) {
    nextRequestTime = now + kEmptyQueueSeconds;
    return;
  }
  RequestLevelSet(levelLogQueue.front());
}

void APIManager::RequestLevelSet(const QRN::LogT& log) {
  isRequestRunning = true;
  // Ten failures in a row: stay "running" so nothing more goes out until the next start.
  if (retryCount > kMaxRetries) return;

  platform::WebRequest request;
  request.method = "POST";
  request.url = LevelSetUrl();
  request.headers = {{"Content-Type", "application/json"}};
  request.body = RequestBody(log);
  request.timeoutSeconds = kTimeoutSeconds;
  platform::Ref<APIManager> self(this);
  const bool sent = platform::WebRequestSystem::Send(request, [self](const auto& response) {
    if (APIManager* manager = self.get()) manager->requestComplete(response);
  });
  if (!sent) {
    platform::WebResponse failed;
    failed.result = platform::WebRequestResult::ConnectionError;
    failed.error = "no web-request system";
    requestComplete(failed);
  }
}

void APIManager::requestComplete(const platform::WebResponse& response) {
  isRequestRunning = false;
  const float now = Now();
  if (response.result == platform::WebRequestResult::Success) {
    nextRequestTime = now + kAfterSuccessSeconds;
    retryCount = 0;
    if (!levelLogQueue.empty()) levelLogQueue.pop_front();
    try {
      SaveEvent();
    } catch (const std::exception& e) {
      platform::Debug::LogError(std::string("level log not saved: ") + e.what());
    }
    return;
  }
  if (response.result == platform::WebRequestResult::ProtocolError)
    platform::Debug::LogError(": HTTP Error: " + response.error);
  else
    platform::Debug::LogError(": Error: " + response.error);
  retryCount += 1;
  nextRequestTime = now + kAfterFailureSeconds;
}
