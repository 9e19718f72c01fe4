#pragma once
// Web downloads for the framework: raw bytes with their text, and images with an on-disk cache
// in the folder "GameEngineDownloadCache" of the persistent data folder.
//
//     GameEngineDownload::Instance()->DownloadImage(url, [](std::shared_ptr<Texture> image) {
//       if (image) icon->SetTexture(image);     // nullptr: the download failed
//     });
//
// Cache files are named by the SHA-256 of the address (and the caller's cache name), never by
// the address's own text, so no address can name a path. A cache file that does not decode is
// ignored and fetched again; files of any other name in the folder are never read.
// Handlers run on the main thread at the start of a frame, never inside the call (except for
// an empty address, answered at once). A singleton service; main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEngineSingleton.h"
#include "platform/render/Texture.h"

namespace platform {
class WebRequest;
struct WebResponse;
}  // namespace platform

namespace kickabout {

class GameEngineDownload : public GameEngineSingleton<GameEngineDownload> {
  KB_COMPONENT(GameEngineDownload, GameEngineSingleton<GameEngineDownload>)

 public:
  static constexpr const char* kCacheFolder = "GameEngineDownloadCache";

  /// The body as bytes and as text (UTF-8, a byte-order mark dropped); both nullptr on failure.
  using DataHandler = std::function<void(const std::string* bytes, const std::string* text)>;
  /// The image, or nullptr on failure.
  using ImageHandler = std::function<void(std::shared_ptr<Texture> image)>;
  /// The image, or nullptr with the request's error ("HTTP 404", "offline"); the error is empty
  /// when the server answered with something that is no usable image.
  using ImageResultHandler = std::function<void(std::shared_ptr<Texture> image, const std::string& error)>;

  // Counters, only ever incremented.
  int requested = 0;           ///< calls with a non-empty address
  int cacheServed = 0;         ///< images answered from the cache
  int cached = 0;              ///< images written to the cache
  int cacheMiss = 0;           ///< cache look-ups that found no usable file
  int downloadsCompleted = 0;  ///< requests that finished without error
  int downloadFailed = 0;      ///< requests that finished with an error

  // Request limits.
  float connectTimeoutSeconds = 10.0f;
  float requestTimeoutSeconds = 30.0f;
  int maxDownloadBytes = 16 * 1024 * 1024;

  /// Fetches `url`; an empty address calls onDownloaded(nullptr, nullptr) at once.
  void Download(const std::string& url, DataHandler onDownloaded);
  /// Fetches an image, from the cache unless `noCache`; the downloaded image is written to the
  /// cache (JPEG when the address contains ".jpg", else PNG). An empty address calls
  /// onDownloaded(nullptr) at once.
  void DownloadImage(const std::string& url, ImageHandler onDownloaded, bool noCache = false,
                     const std::string& cacheName = "");
  /// DownloadImage that also reports why a download failed.
  void DownloadImageWithError(const std::string& url, ImageResultHandler onDownloaded, bool noCache = false,
                              const std::string& cacheName = "");

  /// The cache file an image of that address and cache name is kept in.
  static std::string CachePath(const std::string& url, const std::string& cacheName = "");

  void OnDestroy() override;

 private:
  std::shared_ptr<platform::WebRequest> Get(const std::string& url,
                                            std::function<void(const platform::WebResponse&)> done);
  std::vector<std::shared_ptr<platform::WebRequest>> inFlight_;
};

}  // namespace kickabout
