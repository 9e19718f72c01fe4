/*
 * Runs HTTP GETs through one libcurl multi handle on a worker thread and hands the results back on
 * the main thread. Get wraps a request in a Job and queues it in incoming; Run starts it, drives
 * it, fills in its response and moves it to finished, from which Deliver calls the handler.
 * Requests refused up front go straight to finished, so they take the same way back. The two
 * queues and the stop flag are shared under one mutex; cancellation travels through an atomic flag
 * in the request. Stopping joins the thread before the multi handle is freed.
 */
#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

namespace {

// The cast to unsigned char is required: tolower is undefined for negative char values other than
// EOF.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/// The text between "://" and the first "/", "?" or "#", without user information; "" when
/// the address has no scheme separator.
std::string Authority(const std::string& url) {
  const std::size_t sep = url.find("://");
  if (sep == std::string::npos) return {};
  const std::size_t start = sep + 3;
  const std::size_t end = url.find_first_of("/?#", start);
  std::string authority =
      url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The last '@' ends the user information, so an earlier one cannot pass for the start of the
  // host: "user@host:8080" leaves "host:8080".
  const std::size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  return authority;
}

std::string HostOf(const std::string& url) {
  std::string authority = Authority(url);
  // An IPv6 literal contains colons itself, so the port is cut at the bracket: "[::1]:8080" gives
  // "[::1]". Without a closing bracket the whole text is kept.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    return Lower(close == std::string::npos ? authority : authority.substr(0, close + 1));
  }
  const std::size_t colon = authority.find(':');
  if (colon != std::string::npos) authority.erase(colon);
  return Lower(authority);
}

}  // namespace

bool IsWebUrl(const std::string& url) {
  const std::string lower = Lower(url.substr(0, 8));
  const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!scheme) return false;
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
  // An authority of just ":80" has an empty host once the port is cut, and is rejected here.
  return !HostOf(url).empty();
}

bool IsLoopbackUrl(const std::string& url) {
  const std::string host = HostOf(url);
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 written as four decimal parts; a name that merely begins with "127." is not.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 1;
  for (char c : host) {
    if (c == '.')
      ++parts;
    else if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return parts == 4;
}

// ---- the worker --------------------------------------------------------------------------

namespace {

/// One transfer as the worker sees it. The request's address and options do not change after
/// Get, so the worker reads them without a lock; only `cancelled_` is shared, and it is atomic.
struct Job {
  std::shared_ptr<WebRequest> request;
  std::string url;
  WebRequestOptions options;
  bool direct = false;  // no proxy
  // Null before SetUp and again after Retire, which is how Retire knows there is nothing to
  // release.
  CURL* easy = nullptr;
  std::string body;
  bool overflow = false;
  // libcurl writes here during the transfer, so the Job must outlive its easy handle.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  WebResponse response;
  bool dropped = false;  // cancelled: nobody is told
};

// Called by libcurl for each chunk of decoded body. With a limit of 100 and 90 bytes held, a chunk
// of 20 is refused whole; the overflow flag records why, since the resulting write error would not
// say.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  Job& job = *static_cast<Job*>(user);
  const std::size_t n = size * count;
  if (job.body.size() + n > job.options.maxBytes) {
    job.overflow = true;
    return 0;  // makes the transfer fail with a write error
  }
  job.body.append(data, n);
  return n;
}

// A nonzero return makes libcurl abort the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const Job& job = *static_cast<const Job*>(user);
  return job.request->cancelled() ? 1 : 0;
}

// Turns the curl result into the response the caller sees. It reads from the easy handle, so it
// has to run before Retire.
void FillResponse(Job& job, CURLcode code) {
  WebResponse& r = job.response;
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  char* finalUrl = nullptr;
  if (curl_easy_getinfo(job.easy, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
    r.finalUrl = finalUrl;
  // Tested first because a body refused by WriteBody arrives as a general write error, which the
  // later branch would report less clearly.
  if (job.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response larger than " + std::to_string(job.options.maxBytes) + " bytes";
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    r.error = "too many redirects (more than " + std::to_string(job.options.maxRedirects) + ")";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error =
        std::string("timed out") + (job.errorBuffer[0] ? std::string(": ") + job.errorBuffer : "");
  } else if (code != CURLE_OK) {
    r.error = curl_easy_strerror(code);
    if (job.errorBuffer[0]) r.error += std::string(": ") + job.errorBuffer;
  } else if (status < 200 || status >= 300) {
    r.error = "HTTP " + std::to_string(status);
  } else {
    r.ok = true;
    r.body = std::move(job.body);
  }
  job.body.clear();
}

// Creates and configures the easy handle. On false no handle exists; the callbacks and buffers set
// here point into the Job, which must therefore stay at the same address.
bool SetUp(Job& job, const std::string& userAgent) {
  CURL* e = curl_easy_init();
  if (!e) return false;
  job.easy = e;
  const WebRequestOptions& o = job.options;
  curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  // A negative limit would mean unlimited redirects to libcurl, so it is raised to 0.
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
  // libcurl reads 0 as its default connect timeout, and in the next option as no limit at all; at
  // least 1 ms keeps both limits in force.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, o.connectTimeoutMs));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, o.totalTimeoutMs));
  // Lets libcurl refuse a body whose announced size is already too large. WriteBody still counts,
  // because the size may be unannounced or grow when decoded.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for timeouts, which do not work well with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode
  curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &job);
  // Progress callbacks are off by default; without this line Progress would never run.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
  // Lets Run find the Job again from the handle in a completion message.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  if (job.direct) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
  return true;
}

}  // namespace

// Owns the thread and the multi handle. Only Run and the functions it calls drive transfers; other
// threads just queue jobs, set stop and wake it.
struct WebClient::Worker {
  explicit Worker(std::string agent) : userAgent(std::move(agent)) {
    multi = curl_multi_init();
    if (multi) thread = std::thread([this] { Run(); });
  }
  ~Worker() { Stop(); }

  void Submit(std::shared_ptr<Job> job) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      incoming.push_back(std::move(job));
    }
    // Ends a poll in progress, so the new job does not wait for the 100 ms timeout.
    curl_multi_wakeup(multi);
  }

  void Stop() {
    // A null multi means never started or already stopped, so the destructor may call this again
    // after Shutdown.
    if (!multi) return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    curl_multi_wakeup(multi);
    // The thread uses multi until it exits, so the join must come before the cleanup.
    if (thread.joinable()) thread.join();
    curl_multi_cleanup(multi);
    multi = nullptr;
  }

  std::vector<std::shared_ptr<Job>> TakeFinished() {
    std::lock_guard<std::mutex> lock(mutex);
    // Takes the whole queue in one step, so handlers later run without the lock and may call Get.
    return std::exchange(finished, {});
  }

  void PushFinished(std::shared_ptr<Job> job) {
    std::lock_guard<std::mutex> lock(mutex);
    finished.push_back(std::move(job));
  }

  // Each pass checks stop, starts new jobs, drops cancelled ones, advances transfers, collects
  // completions and then sleeps. active belongs to this thread alone and needs no lock.
  void Run() {
    std::vector<std::shared_ptr<Job>> active;
    for (;;) {
      std::vector<std::shared_ptr<Job>> fresh;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        // Swapping keeps the lock short; the handles are set up after it is released.
        fresh.swap(incoming);
      }
      for (auto& job : fresh) {
        if (!SetUp(*job, userAgent) || curl_multi_add_handle(multi, job->easy) != CURLM_OK) {
          job->response.error = "cannot start the request";
          if (job->easy) curl_easy_cleanup(job->easy);
          job->easy = nullptr;
          PushFinished(std::move(job));
          continue;
        }
        active.push_back(std::move(job));
      }
      // Cancelled transfers end at once, without waiting for the progress callback.
      for (auto it = active.begin(); it != active.end();) {
        if ((*it)->request->cancelled()) {
          Retire(**it);
          (*it)->dropped = true;
          PushFinished(std::move(*it));
          it = active.erase(it);
        } else {
          ++it;
        }
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        Job* done = static_cast<Job*>(priv);
        auto it = std::find_if(active.begin(), active.end(),
                               [&](const std::shared_ptr<Job>& j) { return j.get() == done; });
        if (it == active.end()) continue;
        // The message and the handle are both read before Retire, because removing the handle
        // invalidates the message.
        FillResponse(**it, msg->data.result);
        (*it)->dropped = (*it)->request->cancelled();
        Retire(**it);
        PushFinished(std::move(*it));
        active.erase(it);
      }
      // Sleeps until there is socket activity, a wakeup or 100 ms have passed. Cancel sends no
      // wakeup, so on a quiet connection it may be noticed only after that time.
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Transfers still active at stop are released here, while multi is still valid, and marked so
    // that no handler runs.
    for (auto& job : active) {
      Retire(*job);
      job->dropped = true;
      PushFinished(std::move(job));
    }
  }

  void Retire(Job& job) {
    if (!job.easy) return;
    // A handle must leave the multi handle before it is freed.
    curl_multi_remove_handle(multi, job.easy);
    curl_easy_cleanup(job.easy);
    job.easy = nullptr;
  }

  std::string userAgent;
  CURLM* multi = nullptr;
  std::thread thread;
  std::mutex mutex;
  std::vector<std::shared_ptr<Job>> incoming;  // guarded by mutex
  std::vector<std::shared_ptr<Job>> finished;  // guarded by mutex
  bool stop = false;                           // guarded by mutex
  int pending = 0;                             // main thread only
  bool stopped = false;                        // main thread only
};

WebClient::WebClient(NetOptions options) : options_(std::move(options)) {
  // Must precede the Worker, whose constructor already uses libcurl.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  worker_ = std::make_unique<Worker>(options_.userAgent);
  if (!worker_->multi) Log::Error("WebClient: cannot start libcurl; every request will fail");
}

WebClient::~WebClient() {
  Shutdown();
  // Destroyed before the global cleanup, so no libcurl handle outlives the library state.
  worker_.reset();
  curl_global_cleanup();
}

WebClient* WebClient::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().GetSubsystem<WebClient>() : nullptr;
}

void WebClient::Shutdown() {
  if (!worker_ || worker_->stopped) return;
  // worker_ itself is kept, so later calls to Get and Deliver still have queues to use.
  worker_->stopped = true;
  worker_->Stop();
}

int WebClient::pending() const { return worker_ ? worker_->pending : 0; }

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, const WebRequestOptions& options,
                                           WebRequest::Handler onDone) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = url;
  request->options_ = options;
  request->handler_ = std::move(onDone);
  auto job = std::make_shared<Job>();
  job->request = request;
  job->url = url;
  job->options = options;
  job->direct = options_.ignoreProxy || IsLoopbackUrl(url);
  // Counted for refused requests too, since Deliver subtracts one for each job it takes.
  ++worker_->pending;
  // Applies to new requests only; switching to offline does not end transfers already submitted.
  if (options_.offline) {
    job->response.error = "offline";
  } else if (!IsWebUrl(url)) {
    job->response.error = "not an http or https address";
  } else if (worker_->stopped || !worker_->multi) {
    job->response.error = "network stopped";
  } else {
    worker_->Submit(std::move(job));
    return request;
  }
  // Queued rather than reported here, so the handler never runs before the caller has the request.
  worker_->PushFinished(std::move(job));
  return request;
}

void WebClient::Deliver() {
  if (!worker_) return;
  for (auto& job : worker_->TakeFinished()) {
    --worker_->pending;
    // Checked again because Cancel may have come after the worker finished the job. The request
    // then never becomes done.
    if (job->dropped || job->request->cancelled()) continue;
    Finish(job->request, std::move(job->response));
  }
}

void WebClient::Finish(const std::shared_ptr<WebRequest>& request, WebResponse response) {
  request->response_ = std::move(response);
  request->done_ = true;
  // Moved out before the call, so the request no longer holds the handler's captures; a handler
  // that captured its own request would otherwise keep it alive.
  WebRequest::Handler handler = std::move(request->handler_);
  request->handler_ = nullptr;
  if (handler) handler(request->response_);
}

WebClient& StartNet(Runtime& runtime, NetOptions options) {
  if (WebClient* existing = runtime.GetSubsystem<WebClient>()) {
    existing->SetOffline(options.offline);
    return *existing;
  }
  return runtime.AddSubsystem(std::make_unique<WebClient>(std::move(options)));
}

}  // namespace platform
