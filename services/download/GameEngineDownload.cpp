/*
 * Fetches bytes, text and images over the web and keeps decoded images as files on disk. Data and
 * image calls both go through Get, which applies the size and time limits and lists the request in
 * inFlight_, so that OnDestroy can cancel it. An image call first tries the file named by
 * CachePath and turns to the network only when that gives no image; a picture that arrives is then
 * written to the same path. Callers hear the result through their handler, with null standing for
 * failure.
 */
#include "services/download/GameEngineDownload.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebImage.h"

namespace kickabout {

namespace {
// Matches ".jpg" anywhere and case-sensitively: "a.jpg?w=64" counts as JPEG, while "a.JPG" and
// "a.jpeg" do not and are kept as PNG.
bool WantsJpeg(const std::string& url) { return url.find(".jpg") != std::string::npos; }
}  // namespace

std::string GameEngineDownload::CachePath(const std::string& url, const std::string& cacheName) {
  // The newline keeps name and address apart in the key: name "ab" with address "c" gives "ab\nc",
  // name "a" with "bc" gives "a\nbc". Changing how the key is built orphans the files already on
  // disk.
  const std::string key = cacheName.empty() ? url : cacheName + "\n" + url;
  return Paths::persistentDataPath() + "/" + kCacheFolder + "/" + platform::Sha256Hex(key) +
         (WantsJpeg(url) ? ".jpg" : ".png");
}

std::shared_ptr<platform::WebRequest> GameEngineDownload::Get(
    const std::string& url, std::function<void(const platform::WebResponse&)> done) {
  platform::WebClient* web = platform::WebClient::Current();
  if (!web) {
    Log::Warning("GameEngineDownload: no network client in this run; '" + url + "' not fetched");
    return nullptr;
  }
  platform::WebRequestOptions options;
  options.connectTimeoutMs = static_cast<long>(connectTimeoutSeconds * 1000.0f);
  options.totalTimeoutMs = static_cast<long>(requestTimeoutSeconds * 1000.0f);
  // The floor of 1 matters because a negative int cast to size_t would become a huge limit; 0 or
  // -5 ends up as 1 byte.
  options.maxBytes = static_cast<std::size_t>(std::max(1, maxDownloadBytes));
  // The handler runs at the start of a frame; OnDestroy cancels what is still in flight, so it
  // never runs after the service is gone.
  std::shared_ptr<platform::WebRequest> request;
  request = web->Get(url, options, [this, done = std::move(done)](const platform::WebResponse& r) {
    // Finished requests are dropped before `done` runs, because `done` may start another download
    // and so append to this same list.
    std::erase_if(inFlight_, [](const auto& q) { return q->isDone(); });
    done(r);
  });
  inFlight_.push_back(request);
  return request;
}

void GameEngineDownload::Download(const std::string& url, DataHandler onDownloaded) {
  if (url.empty()) {
    if (onDownloaded) onDownloaded(nullptr, nullptr);
    return;
  }
  ++requested;
  auto request = Get(url, [this, url, onDownloaded](const platform::WebResponse& r) {
    if (!r.ok) {
      ++downloadFailed;
      Log::Warning("GameEngineDownload: '" + url + "' failed (" + r.error + ")");
      if (onDownloaded) onDownloaded(nullptr, nullptr);
      return;
    }
    ++downloadsCompleted;
    std::string text = r.body;
    // Only the text copy loses its three-byte UTF-8 mark; `bytes` still has it. `text` is a local
    // of this handler, so a caller that needs it later must copy it.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (onDownloaded) onDownloaded(&r.body, &text);
  });
  // Without a client the handler above was handed to nobody, so the failure is counted and
  // answered here, before Download returns.
  if (!request) {
    ++downloadFailed;
    if (onDownloaded) onDownloaded(nullptr, nullptr);
  }
}

void GameEngineDownload::DownloadImage(const std::string& url, ImageHandler onDownloaded,
                                       bool noCache, const std::string& cacheName) {
  ImageResultHandler handler;
  // An empty handler must stay empty: wrapped in a lambda it would pass the later null checks and
  // throw std::bad_function_call when called.
  if (onDownloaded)
    handler = [onDownloaded = std::move(onDownloaded)](std::shared_ptr<Texture> image, const std::string&) {
      onDownloaded(std::move(image));
    };
  DownloadImageWithError(url, std::move(handler), noCache, cacheName);
}

void GameEngineDownload::DownloadImageWithError(const std::string& url, ImageResultHandler onDownloaded,
                                                bool noCache, const std::string& cacheName) {
  if (url.empty()) {
    if (onDownloaded) onDownloaded(nullptr, "empty address");
    return;
  }
  ++requested;
  // Stays empty with `noCache`, which also tells the response handler below not to write a file.
  std::string cachePath;
  if (!noCache) {
    cachePath = CachePath(url, cacheName);
    (void)platform::MakeDirectories(std::filesystem::path(cachePath).parent_path().string());
    // With an error_code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    if (std::filesystem::is_regular_file(cachePath, ec)) {
      std::string bytes, why;
      std::shared_ptr<Texture> image;
      if (platform::ReadFileUpTo(cachePath, bytes,
                                 static_cast<std::size_t>(std::max(1, maxDownloadBytes)), &why))
        image = platform::DecodeWebImage(bytes, &why);
      if (image) {
        // A cache hit is answered before this call returns, so callers must be ready for their
        // handler to run inside it.
        ++cacheServed;
        if (onDownloaded) onDownloaded(std::move(image), std::string());
        return;
      }
      Log::Warning("GameEngineDownload: ignoring cache file " + cachePath + " (" + why +
                   "); fetching again");
    }
    // Reached for a missing file as well as for one that could not be read or decoded. A good
    // download then replaces the bad file at the same path.
    ++cacheMiss;
  }
  auto request = Get(url, [this, url, cachePath, onDownloaded](const platform::WebResponse& r) {
    std::shared_ptr<Texture> image;
    if (!r.ok) {
      ++downloadFailed;
      Log::Warning("GameEngineDownload: '" + url + "' failed (" + r.error + ")");
    } else {
      // Counts the answer, not the picture: a body that fails to decode still adds one here and
      // nothing to downloadFailed.
      ++downloadsCompleted;
      std::string why;
      image = platform::DecodeWebImage(r.body, &why);
      if (!image)
        Log::Warning("GameEngineDownload: '" + url + "' is no usable image (" + why + ")");
    }
    // The file holds the decoded image encoded anew, not the bytes received. The format is picked
    // by the same test CachePath uses for the extension, so the two have to change together.
    if (image && !cachePath.empty()) {
      const auto encoding =
          WantsJpeg(url) ? platform::ImageEncoding::Jpeg : platform::ImageEncoding::Png;
      if (auto bytes = platform::EncodeWebImage(*image, encoding)) {
        if (platform::WriteFileAtomic(cachePath, *bytes))
          ++cached;
        else
          Log::Warning("GameEngineDownload: could not write cache file " + cachePath);
      }
    }
    if (onDownloaded) onDownloaded(std::move(image), r.ok ? std::string() : r.error);
  });
  if (!request) {
    ++downloadFailed;
    if (onDownloaded) onDownloaded(nullptr, "no network client");
  }
}

void GameEngineDownload::OnDestroy() {
  for (auto& request : inFlight_) request->Cancel();
  inFlight_.clear();
}

}  // namespace kickabout
