// libcurl backend of the web requests: one multi handle per engine, polled without blocking at
// the start of each frame. libcurl is opened at the first request, not at start-up. Implemented:
// any method with a body, headers, per-request timeout, TLS verification, status and error texts.
// Not implemented: redirects, cookies, compression, uploads from files, progress reports.

#include "platform/net/WebRequestSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/core/SharedLibrary.h"

namespace platform {

namespace {

// The libcurl functions used here, looked up when the library is opened.
struct CurlApi {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

const CurlApi* curl = nullptr;

// Opens libcurl and initialises it once per process; false, with the reason, when it cannot.
// Namespace-level, so they outlive the thread that opens the library ahead.
std::mutex curlMutex;
SharedLibrary curlLibrary;
CurlApi curlApi;
std::string curlFailure;

bool LoadCurl(std::string& error) {
  SharedLibrary& library = curlLibrary;
  CurlApi& api = curlApi;
  std::string& failure = curlFailure;
  std::lock_guard lock(curlMutex);
  if (curl) return true;
  if (!failure.empty()) {
    error = failure;
    return false;
  }
  bool ok = library.Open({"libcurl.so.4", "libcurl.so"}, failure);
  auto get = [&](const char* name, auto*& out) { ok = ok && library.Get(name, out, failure); };
  get("curl_global_init", api.global_init);
  get("curl_easy_init", api.easy_init);
  get("curl_easy_setopt", api.easy_setopt);
  get("curl_easy_getinfo", api.easy_getinfo);
  get("curl_easy_strerror", api.easy_strerror);
  get("curl_easy_cleanup", api.easy_cleanup);
  get("curl_slist_append", api.slist_append);
  get("curl_slist_free_all", api.slist_free_all);
  get("curl_multi_init", api.multi_init);
  get("curl_multi_add_handle", api.multi_add_handle);
  get("curl_multi_remove_handle", api.multi_remove_handle);
  get("curl_multi_perform", api.multi_perform);
  get("curl_multi_poll", api.multi_poll);
  get("curl_multi_info_read", api.multi_info_read);
  get("curl_multi_cleanup", api.multi_cleanup);
  if (!ok || api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    if (ok) failure = "libcurl could not be initialised";
    failure = "libcurl: " + failure;
    error = failure;
    return false;
  }
  curl = &api;
  return true;
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

// Opening libcurl and its TLS library takes tens of milliseconds: it happens once per process,
// when the first request is made, on a thread of its own, so no frame waits for it (the
// requests made meanwhile start once it is done). A run that makes no request never loads it.
class CurlOpener {
 public:
  void Start() {
    std::call_once(started_, [this] {
      std::lock_guard lock(joinMutex_);
      thread_ = std::thread([this] {
        std::string error;
        LoadCurl(error);
        done_ = true;
      });
    });
  }
  // Whether the opening has finished, well or not (LoadCurl then says which at once).
  bool done() const { return done_; }
  // Waits for the opening to finish. It must not run on into the program's exit, where the
  // TLS library's own clean-up would pull its locks from under it.
  void Wait() {
    std::lock_guard lock(joinMutex_);
    if (thread_.joinable()) thread_.join();
  }
  ~CurlOpener() { Wait(); }

 private:
  std::once_flag started_;
  std::mutex joinMutex_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};
CurlOpener curlOpener;

// Errors raised while handling received data rather than while talking to the peer.
bool IsDataProcessingError(CURLcode code) {
  switch (code) {
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_OUT_OF_MEMORY:
      return true;
    default:
      return false;
  }
}

std::string TrimLineEnd(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

[[maybe_unused]] const bool webRequestSystemRegistered = EngineSystemRegistry::Register(
    10, [](Engine&) { return std::make_unique<WebRequestSystem>(); });

}  // namespace

struct WebRequestSystem::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // curl reads the request body from here while the transfer runs
  std::string response;
  std::string statusLine;  // of the last response ("HTTP/1.1 404 Not Found")
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Completion done;

  ~Transfer() {
    if (easy) curl->easy_cleanup(easy);
    if (headers) curl->slist_free_all(headers);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    static_cast<Transfer*>(self)->response.append(data, size * count);
    return size * count;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    std::string line(data, size * count);
    // Each response (after a 100 Continue, say) starts with its own status line; keep the last.
    if (line.rfind("HTTP/", 0) == 0) static_cast<Transfer*>(self)->statusLine = TrimLineEnd(line);
    return size * count;
  }
};

WebRequestSystem::WebRequestSystem() = default;

WebRequestSystem::~WebRequestSystem() {
  curlOpener.Wait();
  if (!multi_) return;
  for (auto& t : transfers_) curl->multi_remove_handle(Multi(multi_), t->easy);
  transfers_.clear();
  curl->multi_cleanup(Multi(multi_));
}

bool WebRequestSystem::Send(const WebRequest& request, Completion done) {
  Engine* engine = Engine::Current();
  auto* system = engine ? engine->GetSystem<WebRequestSystem>() : nullptr;
  if (!system) {
    Debug::LogError("web request to " + request.url + " not sent: no engine is running");
    return false;
  }
  system->Start(request, std::move(done));
  return true;
}

void WebRequestSystem::Start(const WebRequest& request, Completion done) {
  // Until the library is open the request waits, and a later frame starts it.
  if (!multi_ && !curlOpener.done()) {
    curlOpener.Start();
    waiting_.push_back({request, std::move(done)});
    return;
  }
  std::string error;
  if (!multi_ && LoadCurl(error)) multi_ = curl->multi_init();
  if (!multi_) {
    // Without libcurl the request fails like one that found no network, in a later frame.
    if (error.empty()) error = "libcurl: no transfer handle";
    Debug::LogError("web request to " + request.url + " not sent: " + error);
    MainThread::Post([done = std::move(done), error] {
      WebResponse response;
      response.result = WebRequestResult::ConnectionError;
      response.error = error;
      if (done) done(response);
    });
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->done = std::move(done);
  t->body = request.body;
  t->easy = curl->easy_init();
  CURL* e = t->easy;

  curl->easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // No signals: timeouts must not interrupt the main thread.
  curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl->easy_setopt(e, CURLOPT_USERAGENT, "inkblade/" INKBLADE_VERSION);
  if (request.timeoutSeconds > 0) {
    const double ms = std::ceil(request.timeoutSeconds * 1000.0);
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(ms, 2.0e9)));
  }

  if (request.method == "GET" && t->body.empty()) {
    curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "HEAD") {
    curl->easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    curl->easy_setopt(e, CURLOPT_POST, 1L);
    curl->easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
    curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    if (request.method != "POST")
      curl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  for (const auto& [name, value] : request.headers)
    t->headers = curl->slist_append(t->headers, (name + ": " + value).c_str());
  // The body is sent at once; waiting for "100 Continue" would only add a round trip.
  t->headers = curl->slist_append(t->headers, "Expect:");
  curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl->easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl->easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());

  curl->multi_add_handle(Multi(multi_), e);
  transfers_.push_back(std::move(t));
}

void WebRequestSystem::Wait(int milliseconds) {
  if (milliseconds <= 0) return;
  // A request waiting for the library has something to report once the library is open.
  if (!waiting_.empty()) {
    curlOpener.Wait();
    return;
  }
  if (transfers_.empty()) return;
  curl->multi_poll(Multi(multi_), nullptr, 0, milliseconds, nullptr);
}

void WebRequestSystem::OnFrameStart() {
  if (!waiting_.empty() && curlOpener.done()) {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiting) Start(w.request, std::move(w.done));
  }
  if (transfers_.empty()) return;
  int running = 0;
  curl->multi_perform(Multi(multi_), &running);

  // Collect every finished transfer first: a completion may start new requests.
  std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* msg = curl->multi_info_read(Multi(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->easy == msg->easy_handle; });
    if (it == transfers_.end()) continue;
    const CURLcode code = msg->data.result;
    curl->multi_remove_handle(Multi(multi_), (*it)->easy);
    finished.emplace_back(std::move(*it), code);
    transfers_.erase(it);
  }
  for (auto& [transfer, code] : finished) Finish(*transfer, code);
}

void WebRequestSystem::Finish(Transfer& t, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  WebResponse response;
  curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
  response.text = std::move(t.response);
  if (code == CURLE_OK) {
    if (response.responseCode >= 400) {
      response.result = WebRequestResult::ProtocolError;
      response.error =
          t.statusLine.empty() ? "HTTP " + std::to_string(response.responseCode) : t.statusLine;
    } else {
      response.result = WebRequestResult::Success;
    }
  } else {
    response.result = IsDataProcessingError(code) ? WebRequestResult::DataProcessingError
                                                  : WebRequestResult::ConnectionError;
    response.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl->easy_strerror(code);
  }
  if (!t.done) return;
  try {
    t.done(response);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("exception in web request completion: ") + e.what());
  }
}

}  // namespace platform
