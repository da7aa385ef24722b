#pragma once

#include <string>

namespace platform {

// How a web request ended.
enum class WebRequestResult {
  InProgress,
  // The exchange completed with a status below 400.
  Success,
  // The server could not be reached or the exchange broke off (refused, timed out, TLS failure,
  // unsupported address).
  ConnectionError,
  // The exchange completed with an HTTP error status (400 and above).
  ProtocolError,
  // The response arrived but could not be handled (bad encoding, write failure).
  DataProcessingError,
};

// The outcome of a finished web request.
struct WebResponse {
  WebRequestResult result = WebRequestResult::InProgress;
  // HTTP status of the last response, 0 when none arrived.
  long responseCode = 0;
  // Why it failed ("" on success): the status line for an HTTP error status
  // ("HTTP/1.1 500 Internal Server Error"), the transport's text otherwise.
  std::string error;
  // The response body as received.
  std::string text;
};

}  // namespace platform
