#pragma once
// One web GET: what the caller asks for (WebRequestOptions), what came back (WebResponse) and
// the handle that finishes on the main thread (WebRequest). Made by WebClient::Get.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Routine.h"

namespace platform {

struct WebRequestOptions {
  /// Time allowed to reach the server, in milliseconds.
  long connectTimeoutMs = 10000;
  /// Time allowed for the whole request, body included, in milliseconds: a server that
  /// trickles its answer fails once this has passed.
  long totalTimeoutMs = 30000;
  /// Largest body accepted, in bytes (after any content decoding); a larger one fails.
  std::size_t maxBytes = 4 * 1024 * 1024;
  /// Redirects followed before the request fails (0: none followed).
  int maxRedirects = 5;
};

struct WebResponse {
  /// The request reached a server and it answered with a status below 400 within the limits.
  bool ok = false;
  /// Why it failed, one short line ("HTTP 404", "timed out after 1000 ms", "offline"); empty
  /// when ok.
  std::string error;
  /// The HTTP status of the last answer, 0 when none came.
  long status = 0;
  /// The body as received (bytes; may hold any data). Empty on failure.
  std::string body;
  /// The address finally answered, after redirects.
  std::string finalUrl;
};

/// A request in flight. isDone() and response() change only on the main thread (in the frame's
/// first stage), so a routine may `co_await` the handle and then read the response.
class WebRequest : public AsyncOperation {
 public:
  using Handler = std::function<void(const WebResponse&)>;

  bool isDone() const override { return done_; }
  /// Valid once isDone().
  const WebResponse& response() const { return response_; }
  const std::string& url() const { return url_; }
  /// Stops the transfer; the handler is not called and the request never becomes done.
  /// Main thread.
  void Cancel() { cancelled_.store(true); }
  bool cancelled() const { return cancelled_.load(); }

 private:
  friend class WebClient;
  std::string url_;
  WebRequestOptions options_;
  Handler handler_;
  WebResponse response_;
  bool done_ = false;
  std::atomic<bool> cancelled_{false};
};

}  // namespace platform
