#pragma once
// Binds the ad service to the platform's ad network (platform/sdk/AdNetwork.h): initialises it
// with the build's game id, shows interstitials, rewarded videos and the banner by the build's
// placement ids, reports requests, misses, starts and completions to analytics and turns the
// network's notifications into the ad service's callbacks. Owned by GameEngineAds.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/AdNetwork.h"
#include "services/ads/GameEngineAdsAdapter.h"

namespace platform {
class AdScreenPresenter;
}

namespace kickabout {

class GameEngineAds;

class GameEngineAdsAdapterNetwork final : public GameEngineAdsAdapter, public platform::AdNetworkListener {
 public:
  /// Placement ids and game id as in the build configuration.
  struct Placements {
    std::string gameId, interstitial, rewarded, banner;
  };

  /// Initialises `network` at once (see the class comment). `presenter` draws the simulated
  /// network's ads (ignored by other networks; not owned, may be nullptr).
  GameEngineAdsAdapterNetwork(GameEngineAds& ads, std::unique_ptr<platform::AdNetwork> network,
                              Placements placements, platform::AdScreenPresenter* presenter, bool testMode);
  ~GameEngineAdsAdapterNetwork() override;

  /// The build configuration's ids (empty ones when no configuration is active).
  static Placements PlacementsFromBuild();

  bool isReady = false;
  /// Where design events go; GameEngineAnalytics unless replaced (tools and tests record them).
  std::function<void(const std::string&)> designEvent;

  bool ShowInterstitial() override;
  bool ShowRewardedVideo() override;
  void ShowBanner(bool showOnTop, bool forceReload) override;
  void HideBanner(bool destroy) override;
  bool GetCurrentBannerDimensions(platform::Rect& banner) override;
  bool IsRewardedVideAvailable() override;

  void OnAdReady(const std::string& placement) override;
  void OnAdError(const std::string& message) override;
  void OnAdStart(const std::string& placement) override;
  void OnAdFinish(const std::string& placement, platform::AdFinishResult result) override;

  platform::AdNetwork& network() { return *network_; }
  const Placements& placements() const { return placements_; }

 private:
  void Send(const std::string& event);

  GameEngineAds& ads_;
  std::unique_ptr<platform::AdNetwork> network_;
  Placements placements_;
};

}  // namespace kickabout
