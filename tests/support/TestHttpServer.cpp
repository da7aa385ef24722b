#include "support/TestHttpServer.h"

#ifdef INKBLADE_HAVE_HTTPLIB

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {

struct TestHttpServer::Impl {
  httplib::Server server;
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
    received.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
    int answer = status;
    if (!queued.empty()) {
      answer = queued.front();
      queued.pop_front();
    }
    if (delay.count() > 0) stopping.wait_for(lock, delay, [&] { return stopped; });
    res.status = answer;
    res.set_content("{\"ok\":" + std::string(answer < 400 ? "true" : "false") + "}",
                    "application/json");
  }
};

TestHttpServer::TestHttpServer() : impl_(std::make_unique<Impl>()) {
  auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
    impl->Handle(req, res);
  };
  impl_->server.Get(".*", handler);
  impl_->server.Post(".*", handler);
  impl_->server.Put(".*", handler);
  // One request per connection: a client's idle keep-alive connection would hold stop() back.
  impl_->server.set_keep_alive_max_count(1);
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("test server: cannot bind 127.0.0.1");
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // Bounded wait for the listening thread (a few seconds at most).
  for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopped = true;
  }
  impl_->stopping.notify_all();
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int TestHttpServer::port() const { return impl_->port; }

std::string TestHttpServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void TestHttpServer::SetStatus(int status) {
  std::lock_guard lock(impl_->mutex);
  impl_->status = status;
}

void TestHttpServer::QueueStatuses(std::deque<int> statuses) {
  std::lock_guard lock(impl_->mutex);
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
