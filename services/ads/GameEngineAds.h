#pragma once
// Ad pacing and placements. Each screen sets GameEngine's location; on every location change
// the service checks the location lists and its pacing rules and, when they allow, asks the
// adapter for an interstitial and shows or hides the banner. It runs rewarded videos for the
// game (balls, replays, restarts), keeps the ad-free state (temporary, or permanent) in the
// settings store and offers the texts of the "watch videos to switch ads off" offer. Ads are
// shown only to installs marked FREE.
//
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
// Remote values arrive through OnAppConfigDownloaded; the template's values apply until then.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/GameEngineSingleton.h"
#include "framework/storage/GameEnginePropertyList.h"
#include "platform/math/Rect.h"
#include "services/ads/GameEngineAdScreens.h"
#include "services/ads/GameEngineAdsAdapter.h"

namespace kickabout {

class GameEngineMenu;
class GameEngineAdScreens;

/// Only Finished grants a reward.
enum class GameEngineAdsRewardedVideoResult { Aborted = 0, Error = 1, NoVideo = 2, Finished = 3 };

class GameEngineAds : public GameEngineSingleton<GameEngineAds> {
  KB_COMPONENT(GameEngineAds, GameEngineSingleton<GameEngineAds>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  static constexpr const char* kKeyAdsDisabledPermanently = "AdsDisabledPermanently";
  static constexpr const char* kKeyAdsDisabledUntil = "AdsDisabledUntil";
  static constexpr const char* kNoVideoText = "No video available currently, please try again later...";

  using RewardedDone = std::function<void(GameEngineAdsRewardedVideoResult)>;

  std::unique_ptr<GameEngineAdsAdapter> adapter;
  std::string requestedTagInterstitial;
  std::string requestedTagRewarded;
  int videosToWatch = 3;
  int videosWatched = 0;
  int videosWatchDisableForSeconds = 10800;
  std::string showLocations, hideLocations;
  std::string showLocationsBanner, hideLocationsBanner;
  /// Minutes; fractions allowed.
  float pacingOneInterstitialAdPerMinute = 0.0f;
  int pacingFirstInterstitialAfterMinutes = 0;
  int pacingFirstInterstitialAfterMinutesAfterStart = 0;
  int pacingBannerHiddenUntilMinutes = 0;
  /// Level-end interstitials while the remote configuration has no "Ads" (build data, from the
  /// template): none while the achieved goals are not above the skip, then at every multiple
  /// of the other (-1 every goal, 0 never, the value without a template).
  int levelEndSkipFirstRequests = 0;
  int levelEndShowAfterRequests = 0;
  int pacingOneRewardedVideoPerMinute = 0;
  bool allowRewardedAsIntersitial = false;
  bool reloadBannerAfterHide = false;
  bool bannerOnTop = true;
  bool bannerAdsEnabled = false;
  PlistDate lastInterstitialAd = PlistMinDate();
  PlistDate startTime = PlistMinDate();
  bool forceReload = false;
  platform::Rect lastBannerRect{};
  bool bannerShouldBeVisible = false;
  bool forceBannerHidden = false;
  bool pauseOfferwall = true;
  /// "now" for pacing and the ad-free period; the wall clock unless a tool or test sets it.
  std::function<PlistDate()> clock;

  static inline Event<> OnAdBannerChanged;
  static inline Event<> OnShowInterstitial;
  static inline Event<> OnHideInterstitial;
  static inline Event<> OnShowOfferwall;
  static inline Event<> OnHideOfferwall;
  static inline Event<> OnAdStatusChanged;
  /// Single completion slots: replaced by each request, cleared after use.
  static inline std::function<void(bool)> OnRewardedComplete;
  static inline std::function<void(const std::string&, const std::string&, int)> OnOfferwallComplete;

  // ---- ad-free state
  bool adsActive() const;
  bool adsDisabled() const { return adsDisabledPermanently() || adsDisabledTemporarly(); }
  bool adsDisabledPermanently() const;
  void SetAdsDisabledPermanently(bool value);
  bool adsDisabledTemporarly() const;
  void adsDisableTemporarlyForSeconds(int seconds);
  void AdsRemoveVideoWatched();
  int adsRemoveVideosToWatchLeft() const;
  int adsRemoveWillRemoveForSeconds() const { return videosWatchDisableForSeconds; }
  std::string adsDisabledOfferedTime() const { return GetTimeStringFor(videosWatchDisableForSeconds); }
  std::string adsDisabledRemainingTime() const;
  std::string adsRemoveVideoText() const;
  static std::string GetTimeStringFor(double seconds);

  // ---- requests
  /// Now, without location, pacing, install-type or ad-free checks; the adapter's answer.
  bool ShowInterstitial(const std::string& tag);
  /// `menu` (may be nullptr) shows the no-video spinner. `onFinished` runs before
  /// onDone(Finished); onDone receives every result, NoVideo at once when nothing starts.
  void ShowRewardedVideo(GameEngineMenu* menu, const std::string& requestTag, std::function<void()> onFinished,
                         RewardedDone onDone);
  bool IsRewardedVideoAvailable() { return adapter && adapter->IsRewardedVideAvailable(); }
  /// From the adapter when a rewarded video ends.
  void RewardedInterstitialComplete(bool didComplete);
  void WillShowInterstitial() { OnShowInterstitial.Invoke(); }
  void WillHideInterstitial() { OnHideInterstitial.Invoke(); }
  /// An interstitial closed now (the gap pacing counts from here).
  void SetLastInterstitialAdNow();
  std::string GetInterstitialRequestTag() const;
  std::string GetRewardedRequestTag() const;
  /// Menus call it when they open; interstitials come from location changes instead.
  void ShouldShowInterstitial(const std::string&, std::function<void()>, std::function<void()>) {}

  // ---- banner
  void ShowBanner();
  void HideBanner(bool wasForced);
  void ForceHideBanner(bool force);
  bool GetCurrentBannerDimensions(platform::Rect& rect);

  // ---- offerwall: the network has none
  void FetchOfferwall() {
    if (adapter) adapter->FetchOfferwall();
  }
  bool IsOfferwallAvailable() { return adapter && adapter->IsOfferwallAvailable(); }
  bool ShowOfferwall(const std::string& action);
  void RewardOfferwall(const std::string& currencyID, const std::string& currencyName, int amount);
  void CheckOfferwall();
  void WillShowOfferwall() { OnShowOfferwall.Invoke(); }
  void WillHideOfferwall() { OnHideOfferwall.Invoke(); }

  // ---- pacing
  /// The location check of a location change.
  void OnLocationChanged(const std::string& location);
  /// Takes the ad values of a downloaded remote configuration, then checks the current location.
  void OnAppConfigDownloaded(const GameEnginePropertyList& config);
  bool ShouldPaceInterstitial() const;
  bool ShouldPaceBanner() const;
  /// A comma-separated list (spaces removed) holds `location`, letter case ignored.
  static bool LocationListMatches(const std::string& list, const std::string& location);

  /// The simulated network's screens (nullptr with another network).
  GameEngineAdScreens* screens() const { return screens_.get(); }
  /// Replaces the adapter (tools and tests: another network or placements).
  void SetAdapter(std::unique_ptr<GameEngineAdsAdapter> next) { adapter = std::move(next); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<GameEngineAds>& t);

 private:
  PlistDate Now() const;
  void PollOfferwall();
  void NotifyBannerChanged() { OnAdBannerChanged.Invoke(); }

  std::unique_ptr<GameEngineAdScreens> screens_;
  EventToken locationToken_ = 0;
  EventToken configToken_ = 0;
};

}  // namespace kickabout
