/*
 * Decides when an ad may appear and passes the request to the adapter. Location changes and
 * downloaded configuration both end in OnLocationChanged, which tests install type, ad-free state,
 * location lists and pacing before it asks for an interstitial or a banner; direct requests skip
 * those tests. Results come back through completion slots and static events, while the ad-free
 * state lives in GameEngineStorage, so it is read afresh at each check. Awake has to run before
 * anything else here, since it creates the screens and the adapter and subscribes to the events
 * that drive the rest.
 */
#include "services/ads/GameEngineAds.h"

#include "services/config/GameEngineAppConfig.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineGameProfileSwitches.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/GameEngineAdScreens.h"
#include "services/ads/GameEngineAdsAdapterNetwork.h"
#include "ui/menu/GameEngineMenu.h"

namespace kickabout {

namespace {

// False while no profile switches are active, so debug lines stay silent until a profile with
// debugAds is in place.
bool DebugAds() {
  const GameEngineGameProfileSwitches* s = GameEngineGameProfileSwitches::Active();
  return s && s->debugAds;
}

void Debug(const std::string& line) {
  if (DebugAds()) Log::Info(line);
}

// Works in ticks of 1e7 per second, so fractions of a minute survive: 1.5 minutes becomes
// 900,000,000 ticks. The minimum date is returned unchanged for negative minutes, because
// subtracting from it would leave the valid range.
PlistDate AddMinutes(PlistDate date, double minutes) {
  const auto ticks = static_cast<int64_t>(minutes * 60.0 * 1e7);
  if (date == PlistMinDate() && ticks < 0) return date;
  return date + PlistDate::duration(ticks);
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const char* InstallTypeName(GameEngineStorage::InstallType type) {
  switch (type) {
    case GameEngineStorage::InstallType::FREE: return "FREE";
    case GameEngineStorage::InstallType::PAID: return "PAID";
    default: return "UNKNOWN";
  }
}

// Without storage the type is UNKNOWN, and since the location check lets only FREE pass, no
// automatic ads run in that case.
GameEngineStorage::InstallType InstallType() {
  GameEngineStorage* storage = GameEngineStorage::Instance();
  return storage ? storage->appFirstInstallType : GameEngineStorage::InstallType::UNKNOWN;
}

// Falls back to the minimum date without storage, so pacing that counts from the install date
// counts as long over and holds nothing back.
PlistDate InstallDate() {
  GameEngineStorage* storage = GameEngineStorage::Instance();
  return storage ? storage->installDate : PlistMinDate();
}

/// Halves to even, as the time texts need (5400 s and 9000 s both read "2 hours").
long RoundHalfEven(double v) { return std::lrint(std::nearbyint(v)); }

}  // namespace

// The strings are the names by which fields and methods are found. PollOfferwall and
// NotifyBannerChanged are registered because InvokeRepeating and Invoke refer to them by these
// names, so a rename has to change both places.
void GameEngineAds::Describe(TypeBuilder<GameEngineAds>& t) {
  t.Field("videosToWatch", &GameEngineAds::videosToWatch)
      .Field("videosWatchDisableForSeconds", &GameEngineAds::videosWatchDisableForSeconds)
      .Field("showLocations", &GameEngineAds::showLocations)
      .Field("hideLocations", &GameEngineAds::hideLocations)
      .Field("showLocationsBanner", &GameEngineAds::showLocationsBanner)
      .Field("hideLocationsBanner", &GameEngineAds::hideLocationsBanner)
      .Field("pacingOneInterstitialAdPerMinute", &GameEngineAds::pacingOneInterstitialAdPerMinute)
      .Field("pacingFirstInterstitialAfterMinutes", &GameEngineAds::pacingFirstInterstitialAfterMinutes)
      .Field("pacingFirstInterstitialAfterMinutesAfterStart",
             &GameEngineAds::pacingFirstInterstitialAfterMinutesAfterStart)
      .Field("pacingBannerHiddenUntilMinutes", &GameEngineAds::pacingBannerHiddenUntilMinutes)
      .Field("levelEndSkipFirstRequests", &GameEngineAds::levelEndSkipFirstRequests)
      .Field("levelEndShowAfterRequests", &GameEngineAds::levelEndShowAfterRequests)
      .Field("reloadBannerAfterHide", &GameEngineAds::reloadBannerAfterHide)
      .Field("bannerOnTop", &GameEngineAds::bannerOnTop)
      .Field("bannerAdsEnabled", &GameEngineAds::bannerAdsEnabled)
      .Method("PollOfferwall", &GameEngineAds::PollOfferwall)
      .Method("NotifyBannerChanged", &GameEngineAds::NotifyBannerChanged);
}

// ---------------------------------------------------------------- lifecycle

void GameEngineAds::Awake() {
  Log::Info("GameEngineAds: started");
  requestedTagInterstitial.clear();
  requestedTagRewarded.clear();
  startTime = Now();
  GameEngineAdScreens::RegisterTypes();
  // Created before the adapter, which receives a raw pointer to it; OnDestroy releases the two in
  // the opposite order for the same reason.
  screens_ = std::make_unique<GameEngineAdScreens>(transform());
  const platform::AdNetworkMode mode = platform::AdNetwork::ConfiguredMode();
  Log::Info(std::string("GameEngineAds: ad network ") +
            (mode == platform::AdNetworkMode::Off ? "off (no fill)" : "simulated"));
  const GameEngineGameProfileSwitches* switches = GameEngineGameProfileSwitches::Active();
  adapter = std::make_unique<GameEngineAdsAdapterNetwork>(*this, platform::AdNetwork::Create(mode),
                                                          GameEngineAdsAdapterNetwork::PlacementsFromBuild(),
                                                          screens_.get(), switches && switches->showTestAds);
  // The timer below starts right away, but PollOfferwall returns at once for as long as this flag
  // is set.
  pauseOfferwall = true;
  InvokeRepeating("PollOfferwall", 5.0f, 5.0f);
  // Both subscriptions come after the adapter exists, because either handler can end in
  // OnLocationChanged and ask it for an ad.
  locationToken_ = GameEngine::locationChangedEvent.Add([this](const std::string& l) { OnLocationChanged(l); });
  // Remote pacing values: re-read after every download (at once when one is already in use).
  configToken_ = GameEngineAppConfig::AddDownloadedHandler([this] {
    if (GameEngineAppConfig* config = GameEngineAppConfig::Instance()) OnAppConfigDownloaded(config->appConfig);
  });
}

void GameEngineAds::OnDestroy() {
  // The events are static and outlive this object, and their handlers capture `this`, so they must
  // be removed before it goes. A token of 0 means nothing is registered.
  if (locationToken_) GameEngine::locationChangedEvent.Remove(locationToken_);
  locationToken_ = 0;
  if (configToken_) GameEngineAppConfig::appConfigDownloadedEvent.Remove(configToken_);
  configToken_ = 0;
  adapter.reset();
  screens_.reset();
}

void GameEngineAds::Update() {
  if (adapter) adapter->UpdateFrame();
}

// Pacing and the ad-free period take their time from here, so setting `clock` moves them together.
PlistDate GameEngineAds::Now() const { return clock ? clock() : PlistNow(); }

void GameEngineAds::PollOfferwall() {
  if (pauseOfferwall || !adapter) return;
  adapter->CheckOfferwall("cn");
  adapter->CheckOfferwall("ca");
}

// ---------------------------------------------------------------- remote values

void GameEngineAds::OnAppConfigDownloaded(const GameEnginePropertyList& config) {
  // The two pricing values are replaced only when their key is present; otherwise the current
  // value stays.
  if (config.GetValueForPath("Pricing/VideoWatchAmountRequired"))
    videosToWatch = config.getInt("Pricing/VideoWatchAmountRequired", videosToWatch);
  if (config.GetValueForPath("Pricing/VideoWatchRemoveAdsForSeconds"))
    videosWatchDisableForSeconds = config.getInt("Pricing/VideoWatchRemoveAdsForSeconds", videosWatchDisableForSeconds);
  // Unlike the pricing values, the keys in this block are taken as a whole: once "Ads" exists, a
  // missing key falls back to the default given here, not to the template's value. A configuration
  // with "Ads" but no "ShowLocations", for example, leaves an empty list, which allows no
  // location. Without "Ads" the template's values stay in force.
  if (config.getPropertyList("Ads")) {
    showLocations = config.getString("Ads/ShowLocations", "");
    hideLocations = config.getString("Ads/HideLocations", "");
    showLocationsBanner = config.getString("Ads/ShowLocationsBanner", "");
    hideLocationsBanner = config.getString("Ads/HideLocationsBanner", "");
    allowRewardedAsIntersitial = config.getBool("Ads/AllowRewardedAsIntersitial", false);
    // Pacing is a block of its own: if it is absent the current pacing stays, and if it is present
    // a missing key becomes 0, which switches that rule off.
    if (config.getPropertyList("Ads/Pacing")) {
      pacingOneInterstitialAdPerMinute = config.getFloat("Ads/Pacing/OneInterstitialPerMinutes", 0.0f);
      pacingOneRewardedVideoPerMinute = config.getInt("Ads/Pacing/OneRewardedPerMinutes", 0);
      pacingFirstInterstitialAfterMinutes = config.getInt("Ads/Pacing/FirstInterstitialAfterMinutes", 0);
      pacingFirstInterstitialAfterMinutesAfterStart =
          config.getInt("Ads/Pacing/FirstInterstitialAfterMinutesAfterStart", 0);
      pacingBannerHiddenUntilMinutes = config.getInt("Ads/Pacing/BannerHiddenUntilMinutes", 0);
    }
    reloadBannerAfterHide = config.getBool("Ads/ReloadBannerAfterHide", false);
    bannerOnTop = config.getBool("Ads/BannerOnTop", true);
    bannerAdsEnabled = config.getBool("Ads/BannerAdsEnabled", false);
  }
  // Applies the new values to the screen the player is on now instead of waiting for the next
  // change. This is a full location check, so it can itself bring up an interstitial or hide the
  // banner.
  if (GameEngine::Instantiated())
    if (GameEngine* engine = GameEngine::Instance(); engine && !engine->location().empty())
      OnLocationChanged(engine->location());
}

// ---------------------------------------------------------------- location check and pacing

bool GameEngineAds::LocationListMatches(const std::string& list, const std::string& location) {
  // Items are compared whole after the spaces are dropped: "Menu, Level End" holds "menu" and
  // "levelend", but not "MainMenu". Empty items are skipped, so an empty list matches nothing, and
  // neither does an empty location.
  std::string compact;
  for (char c : list)
    if (c != ' ') compact += c;
  const std::string wanted = Lower(location);
  std::stringstream items(compact);
  std::string item;
  while (std::getline(items, item, ','))
    if (!item.empty() && Lower(item) == wanted) return true;
  return false;
}

void GameEngineAds::OnLocationChanged(const std::string& location) {
  Debug("GameEngineAds: OnLocationChanged " + location);
  const GameEngineStorage::InstallType type = InstallType();
  if (type != GameEngineStorage::InstallType::FREE) {
    Debug(std::string("GameEngineAds: Don't show ads because of install type ") + InstallTypeName(type));
    // Passing false also clears bannerShouldBeVisible, so a later ForceHideBanner(false) does not
    // bring the banner back. The ad-free case below relies on the same.
    HideBanner(false);
    return;
  }
  if (adsDisabled()) {
    Debug("GameEngineAds: Don't show ads because of adsDisabled flag set");
    HideBanner(false);
    return;
  }
  // The hide list wins over the show list, and "All" in either stands for every location. With
  // show "All" and hide "Game", each location except Game is allowed; with both lists empty, none
  // is.
  auto allowed = [&](const std::string& show, const std::string& hide, const char* what) {
    if (LocationListMatches(hide, location) || LocationListMatches(hide, "All")) {
      Debug(std::string("GameEngineAds: Don't show ") + what + " because location " + location + " is set to hide");
      return false;
    }
    if (!LocationListMatches(show, location) && !LocationListMatches(show, "All")) {
      Debug(std::string("GameEngineAds: Don't show ") + what + " because location " + location +
            "  is not set to show");
      return false;
    }
    return true;
  };
  const bool interstitial = allowed(showLocations, hideLocations, "interstitial");
  const bool banner = allowed(showLocationsBanner, hideLocationsBanner, "banner");
  // Asking does not start the gap between interstitials: lastInterstitialAd moves in
  // SetLastInterstitialAdNow, so a request that shows nothing leaves the next location free to try
  // again.
  if (interstitial && !ShouldPaceInterstitial()) {
    requestedTagInterstitial = requestedTagRewarded = location;
    Log::Info("GameEngineAds: Show interstitial for location " + location);
    if (adapter) adapter->ShowInterstitial();
  }
  // The banner is decided apart from the interstitial, and each location change either shows or
  // hides it, so one allowed on the previous screen does not linger on a screen that forbids it.
  if (banner && bannerAdsEnabled && !ShouldPaceBanner()) {
    Debug("GameEngineAds: Show banner ad for location " + location);
    ShowBanner();
  } else {
    if (banner && !bannerAdsEnabled) Debug("GameEngineAds: Don't show banner ads, not enabled by config");
    HideBanner(false);
  }
}

// True means hold the ad back. The three rules are independent and one is enough to block; a value
// of 0 switches its rule off. The end of a wait is exclusive: with a gap of 1.5 minutes and a last
// ad at 12:00:00, requests are held until 12:01:30 and pass from that moment on.
bool GameEngineAds::ShouldPaceInterstitial() const {
  Debug("GameEngineAds: ShouldPaceInterstitial " + std::to_string(pacingFirstInterstitialAfterMinutes) + "," +
        std::to_string(pacingOneInterstitialAdPerMinute));
  const PlistDate now = Now();
  if (pacingFirstInterstitialAfterMinutes > 0) {
    const PlistDate until = AddMinutes(InstallDate(), pacingFirstInterstitialAfterMinutes);
    if (until > now) {
      Debug("GameEngineAds: Pacing first interstitial, too early" + FormatPlistDate(until));
      return true;
    }
  }
  if (pacingOneInterstitialAdPerMinute != 0.0f) {
    // lastInterstitialAd starts at the minimum date, so this gap does not delay the first
    // interstitial of a run.
    const PlistDate until = AddMinutes(lastInterstitialAd, pacingOneInterstitialAdPerMinute);
    if (until > now) {
      Debug("GameEngineAds: Pacing interstitial, too early" + FormatPlistDate(until));
      return true;
    }
  }
  if (pacingFirstInterstitialAfterMinutesAfterStart > 0) {
    // Counts from startTime, which Awake sets, so this wait begins anew with each start of the
    // service, whereas the first rule counts from the install date.
    const PlistDate until = AddMinutes(startTime, pacingFirstInterstitialAfterMinutesAfterStart);
    if (until > now) {
      Debug("GameEngineAds: Pacing interstitial after start, too early " + FormatPlistDate(until));
      return true;
    }
  }
  return false;
}

bool GameEngineAds::ShouldPaceBanner() const {
  if (pacingBannerHiddenUntilMinutes > 0 && AddMinutes(InstallDate(), pacingBannerHiddenUntilMinutes) > Now()) {
    Debug("GameEngineAds: Pacing banner, too early");
    return true;
  }
  return false;
}

void GameEngineAds::SetLastInterstitialAdNow() {
  lastInterstitialAd = Now();
  Debug("GameEngineAds: lastShownInterstitial set to " + FormatPlistDate(lastInterstitialAd));
}

// ---------------------------------------------------------------- ad-free state

bool GameEngineAds::adsActive() const {
  return InstallType() == GameEngineStorage::InstallType::FREE && !adsDisabled();
}

bool GameEngineAds::adsDisabledPermanently() const {
  GameEngineStorage* storage = GameEngineStorage::Instance();
  return storage && storage->GetBool(kKeyAdsDisabledPermanently, false);
}

// Saved at once, not with a later save. Listeners are told even when there is no storage to write
// to.
void GameEngineAds::SetAdsDisabledPermanently(bool value) {
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    storage->SetBool(kKeyAdsDisabledPermanently, value, GameEngineStorage::SaveMode::Immediate);
  OnAdStatusChanged.Invoke();
  Debug("GameEngineAds: Disable Ads permanently");
}

// A missing date reads as the minimum date, which means not disabled. Ads return at the very
// moment the stored time is reached.
bool GameEngineAds::adsDisabledTemporarly() const {
  GameEngineStorage* storage = GameEngineStorage::Instance();
  return storage && storage->GetDate(kKeyAdsDisabledUntil, PlistMinDate()) > Now();
}

// The end is counted from now and replaces the stored one, so periods do not add up: two calls
// with 3600 in a row still give about one hour.
void GameEngineAds::adsDisableTemporarlyForSeconds(int seconds) {
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    storage->SetDate(kKeyAdsDisabledUntil, Now() + std::chrono::seconds(seconds), GameEngineStorage::SaveMode::Immediate);
  OnAdStatusChanged.Invoke();
}

void GameEngineAds::AdsRemoveVideoWatched() {
  // Videos watched during an ad-free period do not count towards the next one.
  if (adsDisabledTemporarly()) return;
  // With the defaults of 3 videos and 10800 seconds, the third call resets the counter and starts
  // three ad-free hours.
  if (++videosWatched >= videosToWatch) {
    videosWatched = 0;
    adsDisableTemporarlyForSeconds(videosWatchDisableForSeconds);
  }
}

// Clamped because a downloaded configuration can lower the target below the count: a target of 2
// with 3 already watched gives 0, not -1.
int GameEngineAds::adsRemoveVideosToWatchLeft() const { return std::max(0, videosToWatch - videosWatched); }

std::string GameEngineAds::adsDisabledRemainingTime() const {
  if (!adsDisabledTemporarly()) return "0 hours";
  // Needs no null check, since adsDisabledTemporarly is true only when the storage exists.
  GameEngineStorage* storage = GameEngineStorage::Instance();
  const auto left = storage->GetDate(kKeyAdsDisabledUntil, PlistMinDate()) - Now();
  return GetTimeStringFor(std::chrono::duration<double>(left).count());
}

// The permanent state is tested before the temporary one, so it wins when both hold. With the
// defaults and nothing watched the offer reads "Watch 3 videos to disable Ads for 3 hours".
std::string GameEngineAds::adsRemoveVideoText() const {
  if (InstallType() == GameEngineStorage::InstallType::PAID || adsDisabledPermanently())
    return "Ads disabled permanently";
  if (adsDisabledTemporarly()) return "Ads disabled for " + adsDisabledRemainingTime();
  const int left = adsRemoveVideosToWatchLeft();
  return "Watch " + std::to_string(left) + (left == 1 ? " video to disable Ads for " : " videos to disable Ads for ") +
         GetTimeStringFor(videosWatchDisableForSeconds);
}

// Below one hour the text is in minutes, from there on in whole hours. Anything under 60 seconds,
// zero and negative values included, reads "1 minute", so a period about to end never shows as 0.
// 150 s is 2.5 minutes and halves to even, giving "2 minutes".
std::string GameEngineAds::GetTimeStringFor(double seconds) {
  if (seconds >= 3600.0) {
    const long hours = RoundHalfEven(seconds / 3600.0);
    return hours == 1 ? "1 hour" : std::to_string(hours) + " hours";
  }
  if (seconds < 60.0) return "1 minute";
  const long minutes = RoundHalfEven(seconds / 60.0);
  return minutes == 1 ? "1 minute" : std::to_string(minutes) + " minutes";
}

// ---------------------------------------------------------------- requests

std::string GameEngineAds::GetInterstitialRequestTag() const {
  // A tag stays set after its request, so the engine's location is the answer only until the first
  // tagged request, and "Unknown" only when there is no location either.
  if (!requestedTagInterstitial.empty()) return requestedTagInterstitial;
  if (GameEngine::Instantiated())
    if (GameEngine* engine = GameEngine::Instance(); engine && !engine->location().empty()) return engine->location();
  return "Unknown";
}

std::string GameEngineAds::GetRewardedRequestTag() const {
  if (!requestedTagRewarded.empty()) return requestedTagRewarded;
  if (GameEngine::Instantiated())
    if (GameEngine* engine = GameEngine::Instance(); engine && !engine->location().empty()) return engine->location();
  return "Unknown";
}

bool GameEngineAds::ShowInterstitial(const std::string& tag) {
  requestedTagInterstitial = requestedTagRewarded = tag;
  Log::Info("GameEngineAds: Show interstitial for tag '" + tag + "'");
  return adapter && adapter->ShowInterstitial();
}

void GameEngineAds::ShowRewardedVideo(GameEngineMenu* menu, const std::string& requestTag,
                                      std::function<void()> onFinished, RewardedDone onDone) {
  // Sets the rewarded tag alone; the interstitial tag keeps its last value.
  requestedTagRewarded = requestTag;
  // The slot is filled before the adapter is asked, so the handler is in place however soon the
  // video ends. A handler still waiting from an earlier request is dropped without being called.
  // onDone is copied into the lambda, not moved, because the NoVideo path below still needs it.
  OnRewardedComplete = [onFinished = std::move(onFinished), onDone](bool didComplete) {
    if (didComplete) {
      if (onFinished) onFinished();
      if (onDone) onDone(GameEngineAdsRewardedVideoResult::Finished);
    } else if (onDone) {
      onDone(GameEngineAdsRewardedVideoResult::Aborted);
    }
  };
  // True hands the outcome over to RewardedInterstitialComplete, which runs the stored handler
  // later.
  if (adapter && adapter->ShowRewardedVideo()) return;
  // Nothing started: this request's handler will never run.
  OnRewardedComplete = nullptr;
  Log::Info("GameEngineAds: no rewarded video available");
  if (menu) {
    menu->ShowSpinner();
    menu->UpdateSpinner(kNoVideoText, 2.0f);
  }
  if (onDone) onDone(GameEngineAdsRewardedVideoResult::NoVideo);
}

void GameEngineAds::RewardedInterstitialComplete(bool didComplete) {
  // The handler is taken out and the slot cleared before the call, so a handler that starts
  // another rewarded video can store its own without having it wiped afterwards. A second
  // completion for the same request finds the slot empty and does nothing.
  auto handler = std::move(OnRewardedComplete);
  OnRewardedComplete = nullptr;
  if (handler) handler(didComplete);
}

// ---------------------------------------------------------------- banner

void GameEngineAds::ShowBanner() {
  if (adsDisabled()) return;
  // The wish is recorded before the forced-hidden test, so a banner asked for while it is forced
  // away appears once ForceHideBanner(false) runs.
  bannerShouldBeVisible = true;
  if (forceBannerHidden) return;
  // forceReload is passed on with this request and cleared at the end, so it affects one show
  // only.
  if (adapter) adapter->ShowBanner(bannerOnTop, forceReload);
  Invoke("NotifyBannerChanged", 0.1f);
  platform::Rect rect;
  (void)GetCurrentBannerDimensions(rect);
  if (rect.x != lastBannerRect.x || rect.y != lastBannerRect.y || rect.width != lastBannerRect.width ||
      rect.height != lastBannerRect.height) {
    lastBannerRect = rect;
    OnAdBannerChanged.Invoke();
  }
  OnAdBannerChanged.Invoke();
  forceReload = false;
}

void GameEngineAds::HideBanner(bool wasForced) {
  if (adapter) adapter->HideBanner(reloadBannerAfterHide);
  OnAdBannerChanged.Invoke();
  Invoke("NotifyBannerChanged", 0.1f);
  // A forced hide leaves the wish in place, which is what lets ForceHideBanner restore the banner
  // later.
  if (!wasForced) bannerShouldBeVisible = false;
}

void GameEngineAds::ForceHideBanner(bool force) {
  if (force) {
    forceBannerHidden = true;
    HideBanner(true);
    return;
  }
  forceBannerHidden = false;
  // Goes through ShowBanner, which tests the ad-free state again, so a banner does not return if
  // ads were switched off while it was hidden.
  if (bannerShouldBeVisible) ShowBanner();
}

bool GameEngineAds::GetCurrentBannerDimensions(platform::Rect& rect) {
  // Cleared first, so without an adapter the caller gets a zero rectangle along with false instead
  // of its old values.
  rect = platform::Rect{};
  return adapter && adapter->GetCurrentBannerDimensions(rect);
}

// ---------------------------------------------------------------- offerwall

bool GameEngineAds::ShowOfferwall(const std::string&) {
  Log::Info("GameEngineAds: no offerwall available");
  return false;
}

void GameEngineAds::RewardOfferwall(const std::string& currencyID, const std::string& currencyName, int amount) {
  // Emptied before the call, as with rewarded videos: each stored handler is paid out once, and it
  // may set a new one while it runs.
  auto handler = std::move(OnOfferwallComplete);
  OnOfferwallComplete = nullptr;
  if (handler) handler(currencyID, currencyName, amount);
}

// Subject to the same pause flag as the timer, so it does nothing while pauseOfferwall is set.
void GameEngineAds::CheckOfferwall() { PollOfferwall(); }

}  // namespace kickabout
