/*
 * Turns the remote configuration into feeds, gets their pictures from disk or network, and decides
 * when the first feed may go on screen. Configurations, finished downloads and location changes
 * all end in OnShowNewsfeed, a chain of refusals that can be run as often as wanted. ShowNewsfeed
 * then sets `isShowing`, and the panel must answer with OnCloseNewsfeed, which clears it and
 * starts the wait for the next showing. Downloads hold their feed weakly, because a new
 * configuration may drop it at any moment.
 */
#include "services/newsfeed/GameEngineNewsfeed.h"

#include <algorithm>
#include <filesystem>

#include "framework/core/GameEngine.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/Paths.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/WebImage.h"
#include "services/ads/GameEngineAds.h"
#include "services/analytics/GameEngineAnalytics.h"
#include "services/config/GameEngineAppConfig.h"
#include "services/download/GameEngineDownloadMangager.h"
#include "services/newsfeed/GameEngineNewsfeedMenu.h"
#include "util/GameEngineTextureScale.h"

namespace kickabout {

namespace {

constexpr std::size_t kMaxFileNameLength = 128;
/// Largest cache file read back (a 1024 x 1024 PNG is at most about 4 MiB).
constexpr std::size_t kMaxCachedImageBytes = 16 * 1024 * 1024;

void SendDesignEvent(const std::string& path) {
  if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance()) analytics->DesignEvent(path);
}

// A match anywhere in the name counts, and case matters: "a.jpg" is saved as JPEG, "a.png" or
// "a.JPG" as PNG.
bool WantsJpeg(const std::string& fileName) { return fileName.find(".jpg") != std::string::npos; }

const char* SideName(bool landscape) { return landscape ? "landscape" : "portrait"; }

// This test and the next can both be false: an orientation outside the four named ones is neither,
// and OnShowNewsfeed refuses it.
bool IsPortrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

}  // namespace

// Content sets the starting values; a configuration download may replace all of them but
// `menuTemplate`.
void GameEngineNewsfeed::Describe(TypeBuilder<GameEngineNewsfeed>& t) {
  t.Field("menuTemplate", &GameEngineNewsfeed::menuTemplate)
      .Field("showLocations", &GameEngineNewsfeed::showLocations)
      .Field("hideLocations", &GameEngineNewsfeed::hideLocations)
      .Field("showEverySeconds", &GameEngineNewsfeed::showEverySeconds);
}

// The name is joined to the cache folder's path, so separators are refused to keep the file inside
// that folder. A leading dot is refused too: "feed_land.jpg" passes, "../x.jpg" and ".cache" do
// not.
bool GameEngineNewsfeed::IsPlainFileName(const std::string& name) {
  if (name.empty() || name.size() > kMaxFileNameLength || name == "." || name == "..") return false;
  // Read as unsigned char because isalnum is undefined for negative values, which bytes above 127
  // give where char is signed.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
  return name.front() != '.';
}

std::string GameEngineNewsfeed::CacheFolderPath() { return Paths::persistentDataPath() + "/" + kCacheFolder; }

void GameEngineNewsfeed::Awake() {
  Log::Info("GameEngineNewsfeed: started");
  // Makes the panel's type known before ShowNewsfeed instantiates the template that names it.
  TypeOf<GameEngineNewsfeedMenu>();
  isShowing = false;
  // Without a stored date the earliest date is used, so the interval does not hold back the first
  // showing.
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    nextShowDate = storage->GetDate(kKeyNextShownDate, PlistMinDate());
  locationToken_ = GameEngine::locationChangedEvent.Add([this](const std::string& l) { OnShowNewsfeed(l); });
  configToken_ = GameEngineAppConfig::AddDownloadedHandler([this] {
    if (GameEngineAppConfig* config = GameEngineAppConfig::Instance()) OnAppConfigDownloaded(config->appConfig);
  });
}

// Both handlers capture `this`, so they must be removed before the service goes. A zero token
// means nothing was registered.
void GameEngineNewsfeed::OnDestroy() {
  if (locationToken_) GameEngine::locationChangedEvent.Remove(locationToken_);
  locationToken_ = 0;
  if (configToken_) GameEngineAppConfig::appConfigDownloadedEvent.Remove(configToken_);
  configToken_ = 0;
}

// Quiet period and interval both read the time here, so a replaced clock moves them together.
PlistDate GameEngineNewsfeed::Now() const { return clock ? clock() : PlistNow(); }

// ---------------------------------------------------------------- configuration

void GameEngineNewsfeed::OnAppConfigDownloaded(const GameEnginePropertyList& config) {
  // Emptied before "Enabled" is checked, so a configuration that lacks the section or switches it
  // off leaves nothing to show.
  feeds.clear();
  wrongOrientationSent_ = 0;
  saidNoImage_ = false;
  const GameEnginePropertyList* newsfeed = config.getPropertyList("Newsfeed");
  if (newsfeed && newsfeed->getBool("Enabled", false)) {
    // The present values serve as defaults: a key missing from this configuration keeps what
    // content or an earlier configuration set.
    showLocations = newsfeed->getString("ShowLocations", showLocations);
    hideLocations = newsfeed->getString("HideLocations", hideLocations);
    showEverySeconds = newsfeed->getInt("ShowEverySeconds", showEverySeconds);
    // Without a Pacing section the quiet period stays as it was; a section without the key sets it
    // to 0, which turns it off.
    if (newsfeed->getPropertyList("Pacing"))
      pacingFirstInterstitialAfterMinutes = newsfeed->getInt("Pacing/FirstNewsfeedAfterMinutes", 0);

    const PlistValue* list = newsfeed->GetValue("Feeds");
    const PlistArray* array = list ? list->asArray() : nullptr;
    // A missing or wrongly typed list counts as empty. The conditional yields a copy of the array
    // that lives as long as the loop, so `dict` stays valid inside it.
    for (const PlistValue& item : array ? *array : PlistArray{}) {
      const GameEnginePropertyList* dict = item.asDict();
      if (!dict || !dict->getBool("Enabled", false) || !dict->ContainsKey("Link")) continue;
      auto feed = std::make_shared<GameEngineNewsfeedFeed>();
      feed->isEnabled = true;
      feed->name = dict->getString("Name", "Unknown");
      feed->linkUrl = dict->getString("Link", "");
      feed->linkAnalyticsUrl = dict->getString("LinkAnalytics", "");
      feed->imageUrlLandscape = dict->getString("ImageURLLandscape", "");
      feed->imageUrlPortrait = dict->getString("ImageURLPortrait", "");
      for (bool landscape : {true, false}) {
        std::string name = dict->getString(landscape ? "ImageLocalFileNameLandscape" : "ImageLocalFileNamePortrait", "");
        // A refused name is handled like an absent one: the path stays empty, LoadOrDownload does
        // nothing for that side, and the feed stays in the list.
        if (!name.empty() && !IsPlainFileName(name)) {
          Log::Warning("GameEngineNewsfeed: ignoring the " + std::string(SideName(landscape)) + " file name '" +
                       name.substr(0, 200) + "' of feed " + feed->name + ": not a plain file name");
          name.clear();
        }
        (landscape ? feed->imageLocalFileNameLandscape : feed->imageLocalFileNamePortrait) = name;
        if (!name.empty()) {
          (void)MakeDirectories(CacheFolderPath());
          (landscape ? feed->imageLocalFilePathLandscape : feed->imageLocalFilePathPortrait) =
              CacheFolderPath() + "/" + name;
        }
      }
      feeds.push_back(feed);
      LoadOrDownload(feed, true);
      LoadOrDownload(feed, false);
    }
  }
  // Pictures from the cache are in place by now, so a showing can start at once; downloaded ones
  // run the same check when they arrive.
  OnShowNewsfeed("");
}

// Fills one side of a feed, from the cache file if it decodes, otherwise by a download that
// OnImageDownloaded finishes. The cache goes by file name alone: while the old file decodes, a
// changed address is not fetched, so a new picture needs a new name.
void GameEngineNewsfeed::LoadOrDownload(const std::shared_ptr<GameEngineNewsfeedFeed>& feed, bool landscape) {
  const std::string& path = landscape ? feed->imageLocalFilePathLandscape : feed->imageLocalFilePathPortrait;
  if (path.empty()) return;
  std::error_code ec;
  // With an error code passed in, a failed lookup gives false instead of throwing, and the picture
  // is downloaded.
  if (std::filesystem::is_regular_file(path, ec)) {
    Log::Info(std::string("GameEngineNewsfeed: Loading cached ") + SideName(landscape) + " image from " + path);
    std::string bytes, why;
    std::shared_ptr<Texture> image;
    if (ReadFileUpTo(path, bytes, kMaxCachedImageBytes, &why)) image = platform::DecodeWebImage(bytes, &why);
    if (image) {
      (landscape ? feed->imageTextureLandscape : feed->imageTexturePortrait) = std::move(image);
      return;
    }
    // A damaged cache file is fetched again rather than leaving the feed without a picture.
    Log::Warning("GameEngineNewsfeed: ignoring cache file " + path + " (" + why + ")");
  }
  const std::string& url = landscape ? feed->imageUrlLandscape : feed->imageUrlPortrait;
  if (url.empty()) return;  // a cache name without an address: that side has no picture
  GameEngineDownloadMangager* manager = GameEngineDownloadMangager::Instance();
  if (!manager) return;
  // Counted up before the task is handed over; OnImageDownloaded counts down, so it must run once
  // for each task.
  ++(landscape ? downloadsLandscape_ : downloadsPortrait_);
  (landscape ? imageIsDownloadingLandscape : imageIsDownloadingPortrait) = true;
  Log::Info(std::string("GameEngineNewsfeed: Downloading ") + SideName(landscape) + " newsfeed image " + url);
  // The answer may come after the feed or the service has gone, so the callback keeps neither
  // alive and tests both.
  std::weak_ptr<GameEngineNewsfeedFeed> weak = feed;
  platform::Ref<GameEngineNewsfeed> self = this;
  auto task = manager->NewDownloadTask();
  task->downloads.push_back(GameEngineDownloadImageTask::WithError(
      url,
      [self, weak, landscape](std::shared_ptr<Texture> image, const std::string& error) {
        if (GameEngineNewsfeed* service = self.get()) service->OnImageDownloaded(weak, landscape, std::move(image), error);
      },
      /*noCache=*/true));
  manager->ProcessTask(task);
}

void GameEngineNewsfeed::OnImageDownloaded(const std::weak_ptr<GameEngineNewsfeedFeed>& weak, bool landscape,
                                           std::shared_ptr<Texture> image, const std::string& error) {
  // Several feeds may fetch the same side at once: the flag clears with the last of them.
  int& running = landscape ? downloadsLandscape_ : downloadsPortrait_;
  running = std::max(0, running - 1);
  (landscape ? imageIsDownloadingLandscape : imageIsDownloadingPortrait) = running > 0;
  // The count is settled before the returns below, so a failed or outdated download clears the
  // flag too. With two landscape downloads it goes 2, 1, 0, and the flag stays set until the
  // second ends.
  std::shared_ptr<GameEngineNewsfeedFeed> feed = weak.lock();
  if (!image) {
    if (!error.empty()) {
      SendDesignEvent("Newsfeed:Error:ImageFetchFailed:" + error);
      Log::Warning(std::string("GameEngineNewsfeed: Failed to download ") + SideName(landscape) + " image " + error);
    } else {
      SendDesignEvent("Newsfeed:Error:ImageFetchFailed:Unknown Error");
    }
    return;
  }
  if (!feed) return;  // a newer configuration replaced the feed meanwhile
  // The pointer is tested again after scaling: an empty result is reported as a failed fetch and
  // not stored in the feed.
  GameEngineTextureScale::Bilinear(image, kImageSize, kImageSize);
  const std::string& name = landscape ? feed->imageLocalFileNameLandscape : feed->imageLocalFileNamePortrait;
  const std::string& path = landscape ? feed->imageLocalFilePathLandscape : feed->imageLocalFilePathPortrait;
  const auto encoding = WantsJpeg(name) ? platform::ImageEncoding::Jpeg : platform::ImageEncoding::Png;
  if (std::optional<std::string> bytes = image ? platform::EncodeWebImage(*image, encoding) : std::nullopt;
      bytes && WriteFileAtomic(path, *bytes))
    Log::Info("GameEngineNewsfeed: Saving downloaded image " + name + " to " + path);
  else
    Log::Warning("GameEngineNewsfeed: could not save " + path + "; the picture is used for this run only");
  if (!image) {
    SendDesignEvent("Newsfeed:Error:ImageFetchFailed:Unknown Error");
    return;
  }
  (landscape ? feed->imageTextureLandscape : feed->imageTexturePortrait) = std::move(image);
  // The picture that was missing may be this one, so the log line is armed again before the new
  // check.
  saidNoImage_ = false;
  OnShowNewsfeed("");
}

// ---------------------------------------------------------------- showing

bool GameEngineNewsfeed::ShouldPace() const {
  // Zero or less means no quiet period. With 60 minutes and an install at 12:00, the newsfeed is
  // held back until 13:00, when the strict comparison first fails.
  if (pacingFirstInterstitialAfterMinutes <= 0) return false;
  GameEngineStorage* storage = GameEngineStorage::Instance();
  // Without storage the install counts as made at the earliest date, so the quiet period is over.
  const PlistDate installed = storage ? storage->installDate : PlistMinDate();
  return installed + std::chrono::minutes(pacingFirstInterstitialAfterMinutes) > Now();
}

// The picture checks come before pacing and the location lists, so a missing picture is reported
// even where nothing would be shown.
void GameEngineNewsfeed::OnShowNewsfeed(const std::string& requested) {
  std::string location = requested;
  if (location.empty() && GameEngine::Instantiated())
    if (GameEngine* engine = GameEngine::Instance()) location = engine->location();
  // Only the first feed counts: if its picture is missing, the next feed does not stand in.
  if (location.empty() || isShowing || feeds.empty() || !feeds.front()->isEnabled) return;
  const std::shared_ptr<GameEngineNewsfeedFeed>& feed = feeds.front();

  // The main menu asks every 0.5 s: the orientation error is reported once per orientation
  // and configuration, not twice a second.
  auto wrongOrientation = [this](ScreenOrientation o) {
    // One bit for each orientation value: value 3 gives 8, and a second call with it finds the bit
    // set and returns. A new configuration clears the mask.
    const int bit = 1 << static_cast<int>(o);
    if (wrongOrientationSent_ & bit) return;
    wrongOrientationSent_ |= bit;
    SendDesignEvent("Newsfeed:Error:WrongOrientation");
  };
  const ScreenOrientation orientation = Screen::orientation();
  if (!IsPortrait(orientation) && !IsLandscape(orientation)) return wrongOrientation(orientation);
  if (IsPortrait(orientation) && !feed->imageTexturePortrait) {
    if (!saidNoImage_) Log::Info("GameEngineNewsfeed: No newsfeed image for portrait orientation");
    saidNoImage_ = true;
    // A picture still on its way is no error; the event goes out only when no download for this
    // side is running.
    if (!imageIsDownloadingPortrait) wrongOrientation(orientation);
    return;
  }
  if (IsLandscape(orientation) && !feed->imageTextureLandscape) {
    if (!saidNoImage_) Log::Info("GameEngineNewsfeed: No newsfeed image for landscape orientation");
    saidNoImage_ = true;
    if (!imageIsDownloadingLandscape) wrongOrientation(orientation);
    return;
  }
  saidNoImage_ = false;
  if (ShouldPace()) return;
  if (Now() <= nextShowDate) return;
  // The hide list wins over the show list, and an "All" entry in either stands for every location:
  // hiding "Shop" and showing "All" allows every place but "Shop".
  if (GameEngineAds::LocationListMatches(hideLocations, location) || GameEngineAds::LocationListMatches(hideLocations, "All"))
    return;
  if (!GameEngineAds::LocationListMatches(showLocations, location) && !GameEngineAds::LocationListMatches(showLocations, "All"))
    return;
  ShowNewsfeed(feed);
}

void GameEngineNewsfeed::ShowNewsfeed(const std::shared_ptr<GameEngineNewsfeedFeed>& feed) {
  if (!feed || !Runtime::HasCurrent()) return;
  // Set before the panel is created, so an event raised meanwhile cannot open a second one; the
  // failure path takes it back.
  isShowing = true;
  GameObject* go = Runtime::Current().Instantiate(menuTemplate, &transform());
  GameEngineNewsfeedMenu* menu = go ? go->GetComponent<GameEngineNewsfeedMenu>() : nullptr;
  if (!menu) {
    Log::Error("GameEngineNewsfeed: the template " + menuTemplate + " could not be shown");
    if (go) Runtime::Current().Destroy(go);
    // The next-show date is not moved, so the next check tries again.
    isShowing = false;
    return;
  }
  // The panel's Start reads the feed, so it is handed over right after creation.
  menu->SetFeed(feed);
  currentMenu_ = menu;
}

// Counted from the call, which OnCloseNewsfeed makes at closing: with 3600 seconds, a panel opened
// at 12:00 and closed at 12:05 can return after 13:05. A negative interval counts as 0.
void GameEngineNewsfeed::SetNextShowDate() {
  nextShowDate = Now() + std::chrono::seconds(std::max(0, showEverySeconds));
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    storage->SetDate(kKeyNextShownDate, nextShowDate, GameEngineStorage::SaveMode::Deferred);
}

void GameEngineNewsfeed::OnCloseNewsfeed() {
  SetNextShowDate();
  isShowing = false;
  currentMenu_ = nullptr;
}

}  // namespace kickabout
