#pragma once
// The runtime's web client: GET requests run on a worker thread and finish on the main thread.
//
//     platform::WebClient* web = platform::WebClient::Current();   // nullptr: no network started
//     auto request = web->Get("https://example.org/file.plist", {},
//                             [](const platform::WebResponse& r) { /* main thread */ });
//     co_await request;                                            // or wait in a routine
//
// Only http and https addresses are fetched (redirects too); TLS certificates and host names are
// verified; proxies come from the environment (http_proxy, https_proxy, no_proxy) except for
// loopback hosts, which are always reached directly. Handlers run at the start of a frame, never
// inside Get. In offline mode no request leaves the machine: each one fails with "offline".
// Start it with StartNet; the runtime owns it. Call everything from the main thread.
#include <memory>
#include <string>

#include "platform/core/Subsystem.h"
#include "platform/net/WebRequest.h"

namespace platform {

class Runtime;

struct NetOptions {
  /// No network at all: every request fails with "offline".
  bool offline = false;
  /// Reach every host directly, whatever the environment's proxy settings say.
  bool ignoreProxy = false;
  /// Sent as the User-Agent header.
  std::string userAgent = "kickabout";
};

class WebClient final : public Subsystem {
 public:
  explicit WebClient(NetOptions options);
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// The client of the current runtime, or nullptr when none was started (or no runtime).
  static WebClient* Current();

  /// Starts a GET. Never nullptr; a bad address (not http/https), offline mode or a stopped
  /// client give a request that fails at the start of the next frame.
  std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {},
                                  WebRequest::Handler onDone = {});

  bool offline() const { return options_.offline; }
  void SetOffline(bool offline) { options_.offline = offline; }
  const NetOptions& options() const { return options_; }
  /// Requests started and not yet finished (or cancelled).
  int pending() const;

  /// Hands finished requests to their handlers; the runtime calls it at the start of every
  /// frame. Tools that run no frames may call it themselves.
  void Deliver();

  void BeginFrame() override { Deliver(); }
  /// Ends every transfer and the worker; later requests fail with "network stopped".
  void Shutdown() override;

 private:
  struct Worker;
  void Finish(const std::shared_ptr<WebRequest>& request, WebResponse response);

  NetOptions options_;
  std::unique_ptr<Worker> worker_;
};

/// Adds a WebClient to the runtime. Once only: a later call returns the first client with its
/// offline switch set from `options`.
WebClient& StartNet(Runtime& runtime, NetOptions options = {});

/// True for an absolute http:// or https:// address with a host (letter case of the scheme
/// ignored).
bool IsWebUrl(const std::string& url);
/// True when the address's host is localhost, 127.x.x.x or [::1].
bool IsLoopbackUrl(const std::string& url);

}  // namespace platform
