/*
 * Drives the web client against real HTTP servers on the loopback address, with routes built to
 * produce a certain answer or failure. The fixture starts the routes, Fetch sends one request and
 * runs frames until it is done, and the tests compare the response with what the route sent.
 * Handlers run while frames run, so a test has to pump the runtime after Get. The server's hit
 * counters tell what was really sent, which the response alone cannot show. The last test checks
 * the URL rules without a server.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "NetTestSupport.h"
#include "net/LoopbackServer.h"
#include "platform/net/WebClient.h"

namespace kickabout::test {
namespace {

using platform::WebClient;
using platform::WebRequestOptions;
using platform::WebResponse;

class WebClientTest : public ::testing::Test {
 protected:
  WebClientTest() : runtime_(platform::RuntimeOptions{.fixedFrameTime = 0.02f}) {
    runtime_.CreateEmptyScene("Test");
    // Proxy settings of the machine running the tests must not divert these requests; the proxy
    // test starts its own client instead.
    web_ = &platform::StartNet(runtime_, {.ignoreProxy = true});
    auto& s = server_.server();
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      // The length 8 is given because the body holds a zero byte; without it the string would end
      // after "bin". The final 0xff also shows that the bytes are not treated as text.
      res.set_content(std::string("bin\0ary\xff", 8), "application/octet-stream");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      server_.Sleep(5000);
      res.set_content("late", "text/plain");
    });
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        server_.Sleep(100);  // one byte every 0.1 s: never idle, never done
        if (server_.stopping()) return false;
        return sink.write("x", 1);
      });
    });
    // Sent with its full length in the header, while /bigchunked sends 64 blocks of 4096 bytes
    // with no length announced, so the size limit has to hold both ways.
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(256 * 1024, 'a'), "text/plain");
    });
    s.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 256 * 1024) {
          sink.done();
          return true;
        }
        const std::string block(4096, 'b');
        return sink.write(block.data(), block.size());
      });
    });
    s.Get("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    s.Get("/tofile", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(server_.Start());
  }

  /// Runs one request to its end and returns what its handler received, with a check that the
  /// handler ran once, on this thread, and not inside Get.
  WebResponse Fetch(const std::string& url, const WebRequestOptions& options = {}) {
    std::optional<WebResponse> got;
    int calls = 0;
    const auto mainThread = std::this_thread::get_id();
    auto request = web_->Get(url, options, [&](const WebResponse& r) {
      ++calls;
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      got = r;
    });
    EXPECT_EQ(calls, 0) << "never called inside Get";
    EXPECT_TRUE(PumpUntil(runtime_, [&] { return request->isDone(); }));
    // Three further frames would reveal a handler that runs a second time after the request is
    // done.
    PumpFrames(runtime_, 3);
    EXPECT_EQ(calls, 1);
    return got.value_or(WebResponse{});
  }

  LoopbackServer server_;  // declared first: the client (and its connections) goes first
  platform::Runtime runtime_;
  WebClient* web_ = nullptr;
};

TEST_F(WebClientTest, BodyArrivesWholeAfterARedirect) {
  const WebResponse r = Fetch(server_.Url("/hop"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, std::string("bin\0ary\xff", 8));
  EXPECT_EQ(r.finalUrl, server_.Url("/ok"));
  EXPECT_EQ(web_->pending(), 0);
}

TEST_F(WebClientTest, FailuresEndWithOneClearReason) {
  WebRequestOptions quick;
  quick.totalTimeoutMs = 1000;
  WebRequestOptions capped;
  capped.maxBytes = 64 * 1024;
  struct Case {
    std::string url;
    WebRequestOptions options;
    std::string reason;  // a fragment of WebResponse::error
    long status;
  };
  // The status is the last one received: 0 when no answer came at all, 200 for /trickle and the
  // oversized bodies, whose headers arrived first, and 302 where a redirect was not followed.
  // "onnect" and "rotocol" leave out the first letter so that either case matches.
  const std::vector<Case> cases = {
      {server_.Url("/missing"), {}, "HTTP 404", 404},
      {server_.Url("/error"), {}, "HTTP 500", 500},
      {server_.Url("/hang"), quick, "timed out", 0},
      {server_.Url("/trickle"), quick, "timed out", 200},
      {server_.Url("/big"), capped, "larger than 65536 bytes", 200},
      {server_.Url("/bigchunked"), capped, "larger than 65536 bytes", 200},
      {server_.Url("/loop"), {}, "too many redirects (more than 5)", 302},
      {"http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x", {}, "onnect", 0},
      {server_.Url("/tofile"), {}, "rotocol", 302},
      {"file:///etc/passwd", {}, "not an http or https address", 0},
      {"ftp://127.0.0.1/x", {}, "not an http or https address", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const WebResponse r = Fetch(c.url, c.options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    // Part of the body may have arrived before the failure, yet none of it is handed on.
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.status, c.status);
  }
  EXPECT_EQ(server_.Hits("/loop"), 6) << "the first request and five redirects, then it stops";
  EXPECT_EQ(web_->pending(), 0);
}

TEST_F(WebClientTest, OfflineSendsNothing) {
  web_->SetOffline(true);
  const WebResponse r = Fetch(server_.Url("/ok"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "offline");
  // Requests are counted on arrival, so zero shows that nothing was sent, not just that the answer
  // was dropped.
  EXPECT_EQ(server_.TotalHits(), 0);
  web_->SetOffline(false);
  EXPECT_TRUE(Fetch(server_.Url("/ok")).ok);
}

TEST_F(WebClientTest, CancelledRequestsNeverCallBackAndManyRunAtOnce) {
  int called = 0;
  auto hanging = web_->Get(server_.Url("/hang"), {}, [&](const WebResponse&) { ++called; });
  std::vector<std::shared_ptr<platform::WebRequest>> quick;
  for (int i = 0; i < 6; ++i) quick.push_back(web_->Get(server_.Url("/ok")));
  // The hanging transfer does not hold the others back.
  ASSERT_TRUE(PumpUntil(runtime_, [&] {
    for (auto& q : quick)
      if (!q->isDone()) return false;
    return true;
  }));
  // /hang answers only after 5 s, so this also needs the quick requests to finish well before
  // that.
  EXPECT_FALSE(hanging->isDone());
  hanging->Cancel();
  ASSERT_TRUE(PumpUntil(runtime_, [&] { return web_->pending() == 0; }));
  EXPECT_EQ(called, 0);
  // A cancelled request does not turn done, so code that waits for one must watch pending()
  // instead.
  EXPECT_FALSE(hanging->isDone());
}

TEST_F(WebClientTest, ProxyComesFromTheEnvironmentExceptForLoopback) {
  LoopbackServer proxy;
  proxy.server().Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("via proxy", "text/plain");
  });
  ASSERT_TRUE(proxy.Start());
  // A client that honours the environment (the default).
  platform::Runtime runtime(platform::RuntimeOptions{.fixedFrameTime = 0.02f});
  runtime.CreateEmptyScene("Proxy");
  WebClient& web = platform::StartNet(runtime, {});
  // Set after StartNet, so the test relies on the environment being read no earlier than the
  // request.
  setenv("http_proxy", proxy.Url("").c_str(), 1);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  // The .invalid domain never resolves, so an answer for it can only have come through the proxy.
  auto remote = web.Get("http://kickabout.invalid/config.plist");
  auto local = web.Get(server_.Url("/ok"));
  ASSERT_TRUE(PumpUntil(runtime, [&] { return remote->isDone() && local->isDone(); }));
  unsetenv("http_proxy");
  EXPECT_TRUE(remote->response().ok) << remote->response().error;
  EXPECT_EQ(remote->response().body, "via proxy");
  EXPECT_EQ(proxy.TotalHits(), 1) << "only the remote host went through the proxy";
  EXPECT_TRUE(local->response().ok);
  EXPECT_EQ(local->response().body, std::string("bin\0ary\xff", 8));
}

TEST(WebUrl, OnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool web;
    bool loopback;
  };
  const Case cases[] = {
      {"http://example.org/a.plist", true, false},
      {"HTTPS://example.org", true, false},
      {"http://127.0.0.1:8080/x", true, true},
      {"http://localhost/x", true, true},
      {"http://[::1]:99/x", true, true},
      {"http://user@127.0.0.2/x", true, true},
      {"http://127.0.0.1.example.org/x", true, false},  // a name, not an address
      {"file:///etc/passwd", false, false},
      {"ftp://example.org/x", false, false},
      {"http:///nohost", false, false},
      {"http://exa mple.org/", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(platform::IsWebUrl(c.url), c.web);
    if (c.web) {
      EXPECT_EQ(platform::IsLoopbackUrl(c.url), c.loopback);
    }
  }
}

}  // namespace
}  // namespace kickabout::test
