/*
 * Gets the remote configuration into `appConfig` and tells the rest of the game about it. Awake
 * sets the address, loads the document kept from an earlier run and starts a check; Start later
 * announces the kept document unless a download has overtaken it. A check that passes its gates
 * starts one request, whose answer ends in OnDownloaded, which either adopts and keeps the new
 * document or reports a failure and leaves the current one alone. Storage and event subscribers
 * learn of both kinds of document through Adopt.
 */
#include "services/config/GameEngineAppConfig.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/core/GameEngine.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/NumberField.h"
#include "platform/core/Paths.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/WebClient.h"
#include "services/analytics/GameEngineAnalytics.h"

namespace kickabout {

namespace {

// Keys of the kept document: where it came from, when, and the configuration itself.
constexpr const char* kKeptSource = "SourceURL";
constexpr const char* kKeptDate = "DownloadDate";
constexpr const char* kKeptConfig = "Config";

void SendDesignEvent(const std::string& path) {
  if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance())
    analytics->DesignEvent(path);
}

std::string KeptDocumentPath() {
  return Paths::persistentDataPath() + "/" + GameEngineAppConfig::kCacheFileName;
}

/// Seconds since 1970 with a fraction; only has to differ between runs, so caches in between
/// never answer with an old copy.
std::string NoCacheStamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const double seconds = std::chrono::duration<double>(now).count();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  return buf;
}

}  // namespace

void GameEngineAppConfig::Describe(TypeBuilder<GameEngineAppConfig>& t) {
  t.Field("connectTimeoutSeconds", &GameEngineAppConfig::connectTimeoutSeconds,
          NumberRange{0.1, 600.0})
      .Field("requestTimeoutSeconds", &GameEngineAppConfig::requestTimeoutSeconds,
             NumberRange{0.1, 3600.0})
      .Field("maxDocumentBytes", &GameEngineAppConfig::maxDocumentBytes,
             NumberRange{1024.0, 64.0 * 1024 * 1024});
}

EventToken GameEngineAppConfig::AddDownloadedHandler(std::function<void()> handler) {
  // The event is static, so subscriptions do not depend on the service existing yet. A handler
  // added after Awake but before Start can run twice for the same kept document, once here and
  // once when Start announces it, so handlers must tolerate repeats.
  const EventToken token = appConfigDownloadedEvent.Add(handler);
  if (IsAwake()) {
    GameEngineAppConfig* self = Instance();
    if (self && self->isPresent() && handler) handler();
  }
  return token;
}

void GameEngineAppConfig::Awake() {
  Log::Info("GameEngineAppConfig: started");
  appConfig.Clear();
  const GameEngineBuildConfiguration* build = GameEngine::buildConfiguration();
  SetConfigAddress(build ? build->appConfigFile : std::string());
  if (enabled_) LoadKeptDocument();
  // A kept document does not hold this back: `hasDownloaded` is still false, so the hourly pacing
  // does not apply and a fresh copy is requested at each start.
  CheckForDownload("App Start");
}

void GameEngineAppConfig::OnDestroy() {
  // The response handler holds a bare `this`, so the request has to be cancelled before the
  // service goes away.
  if (request_) request_->Cancel();
  request_.reset();
  isDownloading = false;
}

void GameEngineAppConfig::SetConfigAddress(const std::string& baseUrl) {
  // Stored without the time stamp, because KeepDocument writes it and LoadKeptDocument compares
  // it; a stamped address would never match in the next run.
  baseUrl_ = baseUrl;
  // Switched off first, so both early returns below leave the service disabled with an empty
  // request address.
  enabled_ = false;
  appConfigFile.clear();
  if (baseUrl.empty()) {
    Log::Info(
        "GameEngineAppConfig: no appConfigFile in this build; the remote configuration is off "
        "and nothing is requested");
    return;
  }
  if (!platform::IsWebUrl(baseUrl)) {
    Log::Error("GameEngineAppConfig: Invalid or empty appConfigFile '" + baseUrl +
               "' (only http and https addresses are fetched); nothing is requested");
    return;
  }
  enabled_ = true;
  // An address ending in "app.plist" gets "?nocache=...", one ending in "app.plist?v=2" gets
  // "&nocache=...". The stamp is made once here, so later checks use the same address until it is
  // set again.
  appConfigFile =
      baseUrl + (baseUrl.find('?') == std::string::npos ? "?" : "&") + "nocache=" + NoCacheStamp();
}

void GameEngineAppConfig::CheckForDownload(const std::string& reason) {
  Log::Info("GameEngineAppConfig: CheckForDownload " + reason);
  if (!enabled_ || isDownloading) return;
  GameEngineStorage* storage = GameEngineStorage::Instance();
  const PlistDate now = Now();
  // Pacing starts with the first success of the run; until then a failed download may be retried
  // at the next check. A failure after a success still waits, since the date is written when a
  // request starts.
  if (hasDownloaded && storage) {
    // A missing date is seeded with the earliest one, so the comparison below sees a download long
    // ago.
    if (!storage->HasKey(kKeyLastDownloadDate))
      storage->SetDate(kKeyLastDownloadDate, PlistMinDate(), GameEngineStorage::SaveMode::None);
    const PlistDate last = storage->GetDate(kKeyLastDownloadDate);
    // For a request made at 12:00:00, a check at 12:59:59 stops here (3599 < 3600) and one at
    // 13:00:00 goes on.
    if (now - last < std::chrono::seconds(kSecondsBetweenDownloads)) return;
  }
  platform::WebClient* web = platform::WebClient::Current();
  // This exit and the offline one come before the request date is written, so a check that could
  // not send anything does not use up the hour. The `said` flags are not reset here, which keeps
  // repeated checks from filling the log.
  if (!web) {
    if (!saidNoClient_)
      Log::Warning("GameEngineAppConfig: no network client in this run; nothing is downloaded");
    saidNoClient_ = true;
    return;
  }
  if (web->offline()) {
    if (!saidOffline_)
      Log::Info("GameEngineAppConfig: offline; nothing is downloaded (" + reason + ")");
    saidOffline_ = true;
    return;
  }
  // Stays set until OnDownloaded or OnDestroy clears it, so checks in between cannot start a
  // second request.
  isDownloading = true;
  // Written with storage's next save, like every other setting.
  if (storage) storage->SetDate(kKeyLastDownloadDate, now, GameEngineStorage::SaveMode::None);
  SendDesignEvent("App:AppConfig:Download:Request:" + reason);
  StartDownload(reason);
}

void GameEngineAppConfig::StartDownload(const std::string& /*reason*/) {
  platform::WebRequestOptions options;
  // The settings are in seconds and the client takes milliseconds: 10.0 becomes 10000.
  options.connectTimeoutMs = static_cast<long>(connectTimeoutSeconds * 1000.0f);
  options.totalTimeoutMs = static_cast<long>(requestTimeoutSeconds * 1000.0f);
  // The field is public and signed; the floor of 1 keeps a zero or negative value from becoming no
  // limit or a huge one after the cast.
  options.maxBytes = static_cast<std::size_t>(std::max(1, maxDocumentBytes));
  // The handler runs on the main thread at the start of a frame; OnDestroy cancels the request,
  // so it never runs after the service is gone.
  request_ = platform::WebClient::Current()->Get(
      appConfigFile, options, [this](const platform::WebResponse& r) { OnDownloaded(r); });
}

void GameEngineAppConfig::OnDownloaded(const platform::WebResponse& response) {
  request_.reset();
  // Cleared before the result is examined, so a failure also leaves the way open for the next
  // check.
  isDownloading = false;
  if (!response.ok) {
    Fail(response.error);
    return;
  }
  GameEnginePropertyList document;
  // Parsed into a local document, so an unusable answer leaves `appConfig` untouched.
  if (!document.LoadFromString(response.body)) {
    Fail("the answer is not a property list");
    return;
  }
  // The state is updated before Adopt raises the event, so a handler that calls isPresent already
  // gets true. Clearing `usingKeptDocument_` also stops Start from announcing the older document.
  hasDownloaded = true;
  usingKeptDocument_ = false;
  documentDate_ = Now();
  Log::Info("GameEngineAppConfig: configuration downloaded (" + std::to_string(document.size()) +
            " keys)");
  Adopt(std::move(document));
  // Must follow Adopt, because KeepDocument saves `appConfig`, not the document passed in.
  KeepDocument(documentDate_);
  SendDesignEvent("App:AppConfig:Download:Success");
}

void GameEngineAppConfig::Fail(const std::string& why) {
  // Only reports: the configuration in use and its date stay as they were.
  std::string keeping = "using the defaults";
  if (isPresent()) keeping = "keeping the configuration of " + FormatPlistDate(documentDate_);
  Log::Warning("GameEngineAppConfig: download failed (" + why + "); " + keeping +
               "; next try at the next start or resume");
  SendDesignEvent("App:AppConfig:Download:Fail:" + why);
}

void GameEngineAppConfig::Adopt(GameEnginePropertyList document) {
  appConfig = std::move(document);
  // Storage first and directly, so the install type is fixed before anyone hears the event.
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    storage->OnAppConfigDownloaded(appConfig);
  appConfigDownloadedEvent.Invoke();
}

void GameEngineAppConfig::KeepDocument(const PlistDate& date) const {
  // The downloaded document is wrapped, not saved bare, so the next start can tell which address
  // it came from and how old it is.
  GameEnginePropertyList kept;
  kept.setString(kKeptSource, baseUrl_);
  kept.setDate(kKeptDate, date);
  kept.setValue(kKeptConfig, PlistValue(appConfig));
  // A failed save affects later starts only; this run goes on with the document in memory.
  if (!kept.SaveToFile(KeptDocumentPath()))
    Log::Warning("GameEngineAppConfig: could not keep the configuration in " + KeptDocumentPath());
}

void GameEngineAppConfig::LoadKeptDocument() {
  const std::string path = KeptDocumentPath();
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return;  // none kept yet
  // Checked before parsing, so an oversized file is not loaded. The kept file also holds the
  // address and date and may be written differently from the download, hence the extra room: the
  // default limit of 1048576 bytes allows 2101248.
  if (size > static_cast<std::uintmax_t>(std::max(1, maxDocumentBytes)) * 2 + 4096) {
    Log::Warning("GameEngineAppConfig: ignoring the kept configuration " + path + " (too large)");
    return;
  }
  GameEnginePropertyList kept;
  if (!kept.LoadFromFile(path)) {
    Log::Warning("GameEngineAppConfig: ignoring the kept configuration " + path + " (unreadable)");
    return;
  }
  // Points into `kept`, which ends with this method, so the configuration is copied into
  // `appConfig` below.
  GameEnginePropertyList* config = kept.getPropertyList(kKeptConfig);
  if (!config || kept.getString(kKeptSource, "") != baseUrl_) return;  // another server's
  documentDate_ = kept.getDate(kKeptDate, PlistMinDate());
  // Makes isPresent true from now on, although the announcement waits for Start.
  usingKeptDocument_ = true;
  Log::Info("GameEngineAppConfig: using the configuration downloaded " +
            FormatPlistDate(documentDate_) + " until a new one arrives");
  appConfig = *config;
  announceKeptDocument_ = true;  // in Start: consumers reach the service only once Awake is over
}

// Start gives Adopt a copy, because Adopt moves its argument into `appConfig`, the very member the
// document comes from.
void GameEngineAppConfig::Start() {
  if (!announceKeptDocument_) return;
  announceKeptDocument_ = false;
  // A download that finished first has announced a newer document already.
  if (usingKeptDocument_) Adopt(GameEnginePropertyList(appConfig));
}

}  // namespace kickabout
