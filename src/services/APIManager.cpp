/*
 * Queues level results, mirrors them to disk and posts them one at a time. AddEvent appends and
 * saves; Update sends the head of the queue once nextRequestTime has passed and no request is
 * running; requestComplete then either drops the head and saves again, or leaves it there for a
 * later retry. A record is dropped only after its success answer, so a run that ends in between
 * sends it again. Its record id, fixed when it is queued or loaded, goes along as the
 * Idempotency-Key so that such repeats can be recognised.
 */
#include "services/APIManager.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/RandomId.h"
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

// The plug-in's answer, kept for the plug-in that gave it.
struct CountryAnswer {
  // Needed because the initial generation 0 cannot tell by itself whether the plug-in was ever
  // asked.
  bool known = false;
  unsigned generation = 0;
  std::string code;
};

CountryAnswer& Country() {
  static CountryAnswer answer;
  return answer;
}

void ResetAPIManager() {
  TheInstance().reset();
  Country() = {};
}
PLATFORM_STATIC_RESET(ResetAPIManager);

float Now() { return static_cast<float>(platform::Time::realtimeSinceStartup()); }

// The shortest text that reads back as the same float, with a '.' whatever the locale.
std::string FloatText(float value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Numbers go out as text and the success flag as "Y" or "N". The record id is not part of the
// body; RequestLevelSet puts it in a header.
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
  // kLevelSetPath begins with a slash, so slashes at the end of the setting are stripped to avoid
  // a doubled one.
  std::string base = platform::Settings::GetString("telemetry_base_url");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + kLevelSetPath;
}

// A record written before records had ids gets one made from its contents, so every start (and
// so every resend) gives it the same one without rewriting the file.
std::string LegacyRecordId(const QRN::LogT& log) {
  // The separator keeps neighbouring fields apart: without it, gold 1 with hint 23 and gold 12
  // with hint 3 would both read "123". Changing the field order, the separator or a number's
  // format changes the ids of old records, and a resend would no longer match the first attempt.
  // Records with equal contents get equal ids.
  const std::string text = log.bundle_id + '\x1f' + log.os + '\x1f' + log.nation + '\x1f' +
                           log.muid + '\x1f' + log.version + '\x1f' + std::to_string(log.level) +
                           '\x1f' + (log.sueccessyn ? "Y" : "N") + '\x1f' + log.star + '\x1f' +
                           FloatText(log.gametime) + '\x1f' + log.skinid + '\x1f' +
                           std::to_string(log.usergold) + '\x1f' + std::to_string(log.hintyn) +
                           '\x1f' + std::to_string(log.inkamount);
  // Two FNV-1a hashes with different offsets: 128 bits as 32 hexadecimal digits.
  uint64_t a = 14695981039346656037ull, b = 1099511628211ull * 31;
  // Read as unsigned char so that bytes from 0x80 up are not sign-extended before the xor.
  for (const unsigned char c : text) {
    a = (a ^ c) * 1099511628211ull;
    b = (b ^ c) * 1099511628211ull;
  }
  // 32 digits and the closing zero. Padding each half to 16 digits keeps the length fixed, the
  // same as NewRecordId gives.
  char buffer[33];
  std::snprintf(buffer, sizeof buffer, "%016llx%016llx", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return buffer;
}

}  // namespace

// Creates the object again if the earlier component is gone. Without a scene nothing is stored, so
// a later call can still succeed.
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
  // A new load lifts an earlier write block; the checks below set it again if the file still
  // cannot be used.
  writesBlockedWhy_.clear();
  logPath = platform::Storage::persistentDataPath().string() + "/lhdde";
  const platform::ReadResult file = platform::Storage::Read(logPath);
  if (file.absent()) return;
  if (file.unreadable()) {
    // A non-empty reason makes SaveEvent throw, which protects the records in the unread file from
    // being overwritten by this run's queue.
    writesBlockedWhy_ = "level log " + logPath.string() + " cannot be read (" + file.reason + ")";
    platform::Debug::LogError(writesBlockedWhy_ +
                              "; it is kept as it is and this run's records stay in memory");
    return;
  }
  flatbuffers::Verifier verifier(file.bytes.data(), file.bytes.size());
  // Verification must come before GetLevelLog, whose accessors follow the offsets in the buffer
  // without checking them.
  if (file.bytes.empty() || !QRN::VerifyLevelLogBuffer(verifier)) {
    std::string why;
    const auto aside = platform::Storage::MoveAside(logPath, &why);
    if (!aside) {
      // The bad file is still at `logPath`, so the next save would replace it; blocking writes
      // keeps it. After a successful move the path is free and saving goes on as usual.
      writesBlockedWhy_ = "level log " + logPath.string() +
                          " is not a valid level log and cannot be moved aside (" + why + ")";
      platform::Debug::LogError(writesBlockedWhy_ +
                                "; it is kept as it is and this run's records stay in memory");
      return;
    }
    platform::Debug::LogError("level log " + logPath.string() +
                              " ignored: it is not a valid level log; kept as " + aside->string() +
                              "; starting with an empty queue");
    return;
  }
  const QRN::LevelLog* root = QRN::GetLevelLog(file.bytes.data());
  if (!root->history()) return;
  for (const QRN::Log* entry : *root->history()) {
    if (!entry) continue;
    QRN::LogT log;
    entry->UnPackTo(&log);
    // Filled in before queueing, so both the request and the next save carry the id.
    if (log.record_id.empty()) log.record_id = LegacyRecordId(log);
    levelLogQueue.push_back(std::move(log));
  }
}

std::string APIManager::NewRecordId() {
  return platform::RandomId::Generate(32, "0123456789abcdef");
}

bool APIManager::AddEvent(const QRN::LogT& log) {
  // Records already in the file come first; a queue never loaded would overwrite them.
  if (logPath.empty()) LoadEvent();
  levelLogQueue.push_back(log);
  // Set on the queue's copy; the caller's record stays unchanged.
  if (levelLogQueue.back().record_id.empty()) levelLogQueue.back().record_id = NewRecordId();
  try {
    SaveEvent();
    // Inside a frame this says only that the write was queued; a later failure reaches the log,
    // not the caller.
    return true;
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("level log not saved: ") + e.what());
    return false;
  }
}

namespace {

std::vector<uint8_t> PackLevelLog(const std::deque<QRN::LogT>& queue) {
  QRN::LevelLogT file;
  file.history.reserve(queue.size());
  for (const QRN::LogT& log : queue) file.history.push_back(std::make_unique<QRN::LogT>(log));
  flatbuffers::FlatBufferBuilder builder;
  builder.Finish(QRN::LevelLog::Pack(builder, &file));
  const uint8_t* data = builder.GetBufferPointer();
  // The bytes are copied out because the builder frees its buffer when this function ends.
  return std::vector<uint8_t>(data, data + builder.GetSize());
}

}  // namespace

void APIManager::SaveEvent() {
  if (logPath.empty()) logPath = platform::Storage::persistentDataPath().string() + "/lhdde";
  if (!writesBlockedWhy_.empty()) throw platform::IOError(writesBlockedWhy_);
  // Inside a frame the writer thread packs and writes a copy of the queue, behind the writes
  // queued before it (the profile a record describes is queued at the frame's end, after the
  // record).
  if (platform::Engine* engine = platform::Engine::Current(); engine && engine->inFrame()) {
    // Captured by value, since the game may change levelLogQueue while the writer thread packs it.
    platform::Storage::WriteLater(
        logPath, [queue = levelLogQueue] { return PackLevelLog(queue); },
        [](const std::string& why) { platform::Debug::LogError("level log not saved: " + why); });
    return;
  }
  // Outside a frame the write happens here, so a failure throws straight to AddEvent or
  // requestComplete, which both catch it.
  platform::Storage::WriteAllBytes(logPath, PackLevelLog(levelLogQueue));
}

// The answer is reused until the plug-in's generation changes. A failed or empty answer is kept as
// "NONE" too, so it is not asked for again at each call.
std::string APIManager::GetCountryCode() {
  CountryAnswer& kept = Country();
  const unsigned generation = platform::TalvoHelper::Generation();
  if (kept.known && kept.generation == generation) return kept.code;
  std::string code;
  try {
    code = platform::TalvoHelper::GetDeviceCountryCode();
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("country code unavailable: ") + e.what());
    code.clear();
  } catch (...) {
    code.clear();
  }
  if (code.empty()) code = "NONE";
  // Changes ASCII letters only, whatever the locale: "kr" becomes "KR".
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  kept = {true, generation, code};
  return code;
}

void APIManager::Start() { nextRequestTime = Now() + kFirstRequestSeconds; }

void APIManager::Update() {
  const float now = Now();
  if (now < nextRequestTime || isRequestRunning) return;
  // No address (telemetry off, or a run whose plays are no player's): the records stay queued
  // for a run that has one, and nothing is tried.
  if (levelLogQueue.empty() || platform::Settings::GetString("telemetry_base_url").empty()) {
    // A record added just after this check waits for the next one: with the queue found empty at
    // 20 s, a record added at 21 s goes out at 30 s at the earliest.
    nextRequestTime = now + kEmptyQueueSeconds;
    return;
  }
  RequestLevelSet(levelLogQueue.front());
}

void APIManager::RequestLevelSet(const QRN::LogT& log) {
  // Set before sending, because a send that fails at once calls requestComplete, which clears it.
  // After the tenth failure retryCount is 10, above kMaxRetries, so the return below leaves the
  // flag set and Update stops for good.
  isRequestRunning = true;
  // Ten failures in a row: stay "running" so nothing more goes out until the next start.
  if (retryCount > kMaxRetries) return;

  platform::WebRequest request;
  request.method = "POST";
  request.url = LevelSetUrl();
  request.headers = {{"Content-Type", "application/json"}};
  if (!log.record_id.empty()) request.headers.push_back({"Idempotency-Key", log.record_id});
  request.body = RequestBody(log);
  request.timeoutSeconds = kTimeoutSeconds;
  // The answer may come after this component is gone; the Ref then yields null and the answer is
  // dropped.
  platform::Ref<APIManager> self(this);
  const bool sent = platform::WebRequestSystem::Send(request, [self](const auto& response) {
    if (APIManager* manager = self.get()) manager->requestComplete(response);
  });
  // A request that could not be sent takes the normal failure path, so it counts toward the limit
  // and is retried after the same delay.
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
    // The record just sent is still at the head, because AddEvent appends at the back. The check
    // covers a queue emptied by LoadEvent in the meantime.
    if (!levelLogQueue.empty()) levelLogQueue.pop_front();
    try {
      SaveEvent();
    } catch (const std::exception& e) {
      // The file may still list the sent record then; the next start would send it again under the
      // same id.
      platform::Debug::LogError(std::string("level log not saved: ") + e.what());
    }
    return;
  }
  if (response.result == platform::WebRequestResult::ProtocolError)
    platform::Debug::LogError(": HTTP Error: " + response.error);
  else
    platform::Debug::LogError(": Error: " + response.error);
  // The head stays in place, so the same record is tried next and the order is kept.
  retryCount += 1;
  nextRequestTime = now + kAfterFailureSeconds;
}
