#pragma once
// The remote app configuration: the maker's tuning document (a property list on a web server),
// fetched at start and on resume, at most once an hour after a success, and announced with
// appConfigDownloadedEvent. Consumers read `appConfig` with defaults, so the game runs unchanged
// when the file is missing or unreachable; the keys and their readers are listed in
// docs/remote-config.md.
//
// The address is the build configuration's `appConfigFile` (empty: no server, nothing is
// requested). The last good document is kept in the data folder ("GameEngineAppConfig.plist")
// and used from the next start until a new download replaces it. A failed download, including
// a document that is not a property list, keeps what was in use.
//
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
// Main thread only; requests run on the runtime's WebClient (platform/net).
#include <functional>
#include <memory>
#include <string>

#include "framework/core/GameEngineSingleton.h"
#include "framework/storage/GameEnginePropertyList.h"

namespace platform {
class WebRequest;
struct WebResponse;
}  // namespace platform

namespace kickabout {

class GameEngineAppConfig : public GameEngineSingleton<GameEngineAppConfig> {
  KB_COMPONENT(GameEngineAppConfig, GameEngineSingleton<GameEngineAppConfig>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  /// Storage key of the time of the last download request (a date).
  static constexpr const char* kKeyLastDownloadDate = "AppConfigLastDownloadDate";
  /// Seconds after a successful download before a resume may download again.
  static constexpr int kSecondsBetweenDownloads = 3600;
  /// The last good document, in the persistent data folder.
  static constexpr const char* kCacheFileName = "GameEngineAppConfig.plist";

  /// The request address: the build's appConfigFile with "nocache=" and the start time in
  /// seconds appended; empty when the build names no server.
  std::string appConfigFile;
  /// The configuration in use: the last download of this run, else the document kept from an
  /// earlier run, else empty.
  GameEnginePropertyList appConfig;
  /// A download succeeded in this run.
  bool hasDownloaded = false;
  /// A request is in flight.
  bool isDownloading = false;

  // Request limits (content: templates/GameEngineAppConfig.json).
  float connectTimeoutSeconds = 10.0f;
  float requestTimeoutSeconds = 20.0f;
  int maxDocumentBytes = 1024 * 1024;

  /// Raised after each successful download (and before the first frame for a kept document).
  static inline Event<> appConfigDownloadedEvent;
  /// Subscribes to appConfigDownloadedEvent; when a configuration is already in use the handler
  /// is also called at once. Remove the token from the event to unsubscribe.
  static EventToken AddDownloadedHandler(std::function<void()> handler);

  /// A configuration is in use (downloaded in this run or kept from an earlier one).
  bool isPresent() const { return hasDownloaded || usingKeptDocument_; }

  /// Requests a download when one is due; `reason` is a short text for analytics ("App Start",
  /// "App Resume"). Before the first success of the run every check downloads; afterwards at
  /// most one request an hour, counted from the last request.
  void CheckForDownload(const std::string& reason);

  /// Points the service at another server (or none, with ""), as the build's appConfigFile
  /// would; for tools and tests. Nothing is requested until the next check.
  void SetConfigAddress(const std::string& baseUrl);
  /// The clock the hourly pacing reads; wall-clock time unless a test sets another.
  void SetClock(std::function<PlistDate()> clock) { clock_ = std::move(clock); }
  PlistDate Now() const { return clock_ ? clock_() : PlistNow(); }

  void Awake() override;
  /// Announces a kept document (storage, then the event) before the first frame.
  void Start() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<GameEngineAppConfig>& t);

 private:
  void StartDownload(const std::string& reason);
  void OnDownloaded(const platform::WebResponse& response);
  void Fail(const std::string& why);
  void Adopt(GameEnginePropertyList document);
  void KeepDocument(const PlistDate& date) const;
  void LoadKeptDocument();

  std::string baseUrl_;
  bool enabled_ = false;
  bool usingKeptDocument_ = false;
  bool announceKeptDocument_ = false;
  bool saidOffline_ = false;
  bool saidNoClient_ = false;
  PlistDate documentDate_ = PlistMinDate();
  std::function<PlistDate()> clock_;
  std::shared_ptr<platform::WebRequest> request_;
};

}  // namespace kickabout
