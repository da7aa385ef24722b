#pragma once

#ifdef INKBLADE_HAVE_HTTPLIB

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// An HTTP server on 127.0.0.1 (a free port) for tests: it records every request and answers
// with the status the test chose. It runs on its own threads until destroyed.
class TestHttpServer {
 public:
  struct Received {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
    std::string idempotencyKey;
  };

  enum class Mode { Plain, SelfSignedTls };

  // Listens at once; throws std::runtime_error when no port can be bound. SelfSignedTls serves
  // https with a fresh self-signed certificate for 127.0.0.1 (only where the build has TLS,
  // INKBLADE_HAVE_TEST_TLS), which a verifying client must refuse.
  explicit TestHttpServer(Mode mode = Mode::Plain);
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;
  ~TestHttpServer();

  int port() const;
  // "http://127.0.0.1:<port>" ("https://" in TLS mode)
  std::string baseUrl() const;

  // Status of every answer from now on (200 at first).
  void SetStatus(int status);
  // Statuses for the next answers, one each, before falling back to SetStatus's.
  void QueueStatuses(std::deque<int> statuses);
  // Holds each answer back this long (wall-clock time; cut short when the server stops).
  void SetDelay(std::chrono::milliseconds delay);

  std::vector<Received> requests() const;
  size_t requestCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testing_support

#endif
