#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// One HTTP exchange to start with WebRequestSystem::Send. Only http:// and https:// addresses are
// accepted; TLS certificates and host names are always verified; redirects are not followed.
struct WebRequest {
  std::string method = "GET";
  std::string url;
  // Request headers in the order they are sent.
  std::vector<std::pair<std::string, std::string>> headers;
  // Request body bytes (sent for any method when not empty, and always for POST).
  std::string body;
  // Seconds of wall-clock time the whole exchange may take; 0 means no limit.
  double timeoutSeconds = 0;
};

}  // namespace platform
