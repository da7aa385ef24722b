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
  };

  // Listens at once; throws std::runtime_error when no port can be bound.
  TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;
  ~TestHttpServer();

  int port() const;
  // "http://127.0.0.1:<port>"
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
