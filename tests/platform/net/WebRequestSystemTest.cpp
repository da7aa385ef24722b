/*
 * Runs real HTTP exchanges between WebRequestSystem and a TestHttpServer on the same machine, and
 * is built only where the HTTP library is available. Send starts a transfer, Wait lets real time
 * pass for it, and the callback runs inside an engine frame, so tests alternate Wait and RunFrame
 * until the answer is there. Failures arrive through the same callback as successes, told apart by
 * the result.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/net/WebRequestSystem.h"
#include "support/Harness.h"
#include "support/TestHttpServer.h"

#ifdef INKBLADE_HAVE_HTTPLIB

using platform::WebRequest;
using platform::WebRequestResult;
using platform::WebRequestSystem;
using platform::WebResponse;
using testing_support::Harness;
using testing_support::TestHttpServer;

namespace {

// Sends `request` and runs frames (no simulated time passes) until it completes.
std::optional<WebResponse> Exchange(Harness& h, const WebRequest& request) {
  std::optional<WebResponse> got;
  EXPECT_TRUE(WebRequestSystem::Send(request, [&](const WebResponse& r) { got = r; }));
  auto* net = h.engine().GetSystem<WebRequestSystem>();
  // The bound turns a completion that never comes into an empty result, which the callers assert
  // on, instead of a test that hangs.
  for (int i = 0; i < 1000 && !got; ++i) {
    net->Wait(20);
    // A step of 0 delivers finished transfers without moving game time.
    h.engine().RunFrame(0);
  }
  return got;
}

// Builds a JSON request with a timeout of five seconds; a test that needs another limit changes
// the field afterwards.
WebRequest Post(const std::string& url, const std::string& body) {
  WebRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = body;
  request.timeoutSeconds = 5;
  return request;
}

}  // namespace

TEST(WebRequestSystemTest, PostArrivesAsSentAndSuccessCarriesTheBody) {
  Harness h;
  TestHttpServer server;
  // The line breaks and indentation of the body must arrive unchanged, and the server reports the
  // path without its query.
  const auto got = Exchange(h, Post(server.baseUrl() + "/a/b?x=1", "{\n  \"k\": \"v\"\n}"));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->result, WebRequestResult::Success);
  EXPECT_EQ(got->responseCode, 200);
  EXPECT_EQ(got->error, "");
  EXPECT_EQ(got->text, "{\"ok\":true}");
  const auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/a/b");
  EXPECT_EQ(received[0].contentType, "application/json");
  EXPECT_EQ(received[0].body, "{\n  \"k\": \"v\"\n}");
}

TEST(WebRequestSystemTest, ErrorStatusesAreProtocolErrorsWithTheStatusLine) {
  Harness h;
  TestHttpServer server;
  struct Case {
    int status;
    WebRequestResult result;
    const char* error;
  };
  const Case cases[] = {
      {204, WebRequestResult::Success, ""},
      {302, WebRequestResult::Success, ""},  // redirects are not followed, and are no error
      {400, WebRequestResult::ProtocolError, "HTTP/1.1 400 Bad Request"},
      {404, WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found"},
      {500, WebRequestResult::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
      {503, WebRequestResult::ProtocolError, "HTTP/1.1 503 Service Unavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The same server answers every case, so the status has to be set before the request goes out.
    server.SetStatus(c.status);
    const auto got = Exchange(h, Post(server.baseUrl() + "/x", "{}"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, c.result);
    EXPECT_EQ(got->responseCode, c.status);
    // For statuses from 400 up in this table the error is the whole status line; for the others it
    // is empty.
    EXPECT_EQ(got->error, c.error);
  }
}

TEST(WebRequestSystemTest, UnreachableTimedOutAndUnsupportedAreConnectionErrors) {
  Harness h;
  int closedPort = 0;
  {
    TestHttpServer gone;
    // Once this server is gone nothing should listen on its port, so a connection there is
    // refused.
    closedPort = gone.port();
  }
  TestHttpServer slow;
  slow.SetDelay(std::chrono::milliseconds(3000));

  WebRequest refused = Post("http://127.0.0.1:" + std::to_string(closedPort) + "/x", "{}");
  WebRequest timedOut = Post(slow.baseUrl() + "/x", "{}");
  // Far below the server's delay of 3 seconds, so the limit is reached before any answer.
  timedOut.timeoutSeconds = 0.2;
  WebRequest otherScheme = Post("file:///etc/passwd", "");

  for (const WebRequest* request : {&refused, &timedOut, &otherScheme}) {
    SCOPED_TRACE(request->url);
    // Exchange also expects Send to accept the request, so even the unsupported scheme is reported
    // through the callback and not by a false return.
    const auto got = Exchange(h, *request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, WebRequestResult::ConnectionError);
    // No HTTP answer was received, hence no status.
    EXPECT_EQ(got->responseCode, 0);
    EXPECT_FALSE(got->error.empty());
    EXPECT_EQ(got->text, "");
  }
}

#ifdef INKBLADE_HAVE_TEST_TLS
TEST(WebRequestSystemTest, AnUntrustedCertificateIsRefused) {
  Harness h;
  TestHttpServer server(TestHttpServer::Mode::SelfSignedTls);
  const auto got = Exchange(h, Post(server.baseUrl() + "/x", "{}"));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->result, WebRequestResult::ConnectionError);
  EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
  // The handshake fails before any HTTP is sent, so the body never reaches the server.
  EXPECT_EQ(server.requestCount(), 0u);
}
#endif

TEST(WebRequestSystemTest, CompletionsRunInsideFramesAndMayStartTheNextRequest) {
  Harness h;
  TestHttpServer server;
  int completed = 0;
  bool inFrame = false;
  // A named std::function because the callback passes itself on to the next Send; a lambda held by
  // auto could not refer to itself.
  std::function<void(const WebResponse&)> onDone = [&](const WebResponse& r) {
    EXPECT_TRUE(inFrame);
    EXPECT_EQ(r.result, WebRequestResult::Success);
    // Sends from within a completion. The first request and two more make three, and the third
    // completion starts nothing.
    if (++completed < 3) WebRequestSystem::Send(Post(server.baseUrl() + "/again", "{}"), onDone);
  };
  ASSERT_TRUE(WebRequestSystem::Send(Post(server.baseUrl() + "/first", "{}"), onDone));
  auto* net = h.engine().GetSystem<WebRequestSystem>();
  // Nothing completes outside the frame loop, however long the caller waits.
  net->Wait(200);
  EXPECT_EQ(completed, 0);
  for (int i = 0; i < 1000 && completed < 3; ++i) {
    net->Wait(20);
    // Set only around RunFrame, so a callback that runs during Wait would fail the check inside
    // it.
    inFrame = true;
    h.engine().RunFrame(0);
    inFrame = false;
  }
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(server.requestCount(), 3u);
  // Finished transfers must also leave the active list.
  EXPECT_EQ(net->activeCount(), 0u);
}

TEST(WebRequestSystemTest, TransfersOpenWhenTheEngineGoesAwayAreAbandoned) {
  // Declared outside the block so that the server outlives the engine and is still holding back
  // its answer when the engine goes away.
  TestHttpServer slow;
  slow.SetDelay(std::chrono::milliseconds(2000));
  bool called = false;
  {
    Harness h;
    ASSERT_TRUE(WebRequestSystem::Send(Post(slow.baseUrl() + "/x", "{}"),
                                       [&](const WebResponse&) { called = true; }));
    // Gives the transfer a few frames to get going; the answer is not due for 2 seconds.
    h.RunFrames(3);
  }
  EXPECT_FALSE(called);
  // Without an engine Send returns false and must not call back either.
  EXPECT_FALSE(WebRequestSystem::Send(Post(slow.baseUrl() + "/x", "{}"),
                                      [&](const WebResponse&) { called = true; }));
  EXPECT_FALSE(called);
}

#endif
