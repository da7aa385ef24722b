/*
 * Answers GET, POST and PUT on any path with a small JSON body, recording each request first. The
 * listening thread and its handlers share one Impl with the test's thread, and its mutex guards
 * the status, queue, delay and record. Construction registers the handlers, binds the port and
 * only then starts listening; destruction wakes delayed answers before it stops the server and
 * joins the thread.
 */
#include "support/TestHttpServer.h"

#ifdef INKBLADE_HAVE_HTTPLIB

#include <httplib.h>

#ifdef INKBLADE_HAVE_TEST_TLS
#include <openssl/evp.h>
#include <openssl/x509.h>
#endif

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

#ifdef INKBLADE_HAVE_TEST_TLS
// A server with a fresh self-signed certificate for 127.0.0.1, valid for an hour.
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) throw std::runtime_error("test server: cannot make a key");
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equal to subject makes the certificate self-signed. Both names, the dates and the key
  // must be in place before X509_sign, since the signature covers them.
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  auto server = std::make_unique<httplib::SSLServer>(cert, key);
  // The server's TLS context holds its own references to the certificate and key, so the local
  // ones are released here.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!server->is_valid()) throw std::runtime_error("test server: TLS set-up failed");
  return server;
}
#endif

std::unique_ptr<httplib::Server> MakeServer(TestHttpServer::Mode mode) {
  if (mode == TestHttpServer::Mode::Plain) return std::make_unique<httplib::Server>();
#ifdef INKBLADE_HAVE_TEST_TLS
  return MakeSelfSignedServer();
#else
  throw std::runtime_error("test server: this build has no TLS");
#endif
}

}  // namespace

struct TestHttpServer::Impl {
  // Members initialise in declaration order, so `owned` must stay declared before `server`, which
  // refers to the object it holds.
  explicit Impl(Mode m) : mode(m), owned(MakeServer(m)), server(*owned) {}

  Mode mode;
  std::unique_ptr<httplib::Server> owned;
  httplib::Server& server;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  std::condition_variable stopping;
  bool stopped = false;
  int status = 200;
  std::deque<int> queued;
  std::chrono::milliseconds delay{0};
  std::vector<Received> received;

  void Handle(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex);
    received.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body,
                        req.get_header_value("Idempotency-Key")});
    // The status is picked before the delay, so a SetStatus call made during the wait affects
    // later requests only. With 503 and 500 queued and a status of 200, three requests get 503,
    // 500 and 200.
    int answer = status;
    if (!queued.empty()) {
      answer = queued.front();
      queued.pop_front();
    }
    // Waiting releases the mutex, so other requests and the test's own calls proceed meanwhile.
    // The predicate ends the wait early once the destructor sets `stopped`, and ignores spurious
    // wake-ups.
    if (delay.count() > 0) stopping.wait_for(lock, delay, [&] { return stopped; });
    res.status = answer;
    res.set_content("{\"ok\":" + std::string(answer < 400 ? "true" : "false") + "}",
                    "application/json");
  }
};

TestHttpServer::TestHttpServer(Mode mode) : impl_(std::make_unique<Impl>(mode)) {
  // Captures the Impl pointer rather than `this`; the Impl stays at one address until the
  // destructor has joined the thread.
  auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
    impl->Handle(req, res);
  };
  impl_->server.Get(".*", handler);
  impl_->server.Post(".*", handler);
  impl_->server.Put(".*", handler);
  // One request per connection: a client's idle keep-alive connection would hold stop() back.
  impl_->server.set_keep_alive_max_count(1);
  // Binding here, before the thread starts, makes the port known to the test and lets a failure
  // throw from the constructor.
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("test server: cannot bind 127.0.0.1");
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // Bounded wait for the listening thread (a few seconds at most).
  for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() {
  {
    // Setting the flag under the mutex means a handler about to wait cannot miss the wake-up; the
    // lock is released before stop().
    std::lock_guard lock(impl_->mutex);
    impl_->stopped = true;
  }
  impl_->stopping.notify_all();
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int TestHttpServer::port() const { return impl_->port; }

std::string TestHttpServer::baseUrl() const {
  return (impl_->mode == Mode::Plain ? "http://127.0.0.1:" : "https://127.0.0.1:") +
         std::to_string(impl_->port);
}

void TestHttpServer::SetStatus(int status) {
  std::lock_guard lock(impl_->mutex);
  impl_->status = status;
}

void TestHttpServer::QueueStatuses(std::deque<int> statuses) {
  std::lock_guard lock(impl_->mutex);
  // Replaces whatever is still queued instead of adding to it.
  impl_->queued = std::move(statuses);
}

void TestHttpServer::SetDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(impl_->mutex);
  impl_->delay = delay;
}

std::vector<TestHttpServer::Received> TestHttpServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

size_t TestHttpServer::requestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received.size();
}

}  // namespace testing_support

#endif
