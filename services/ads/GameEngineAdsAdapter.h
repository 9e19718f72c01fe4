#pragma once
// The ad service's only way to an ad network: an adapter with do-nothing defaults. The service
// owns one (GameEngineAdsAdapterNetwork in this build) and calls UpdateFrame every frame.
#include <string>

#include "platform/math/Rect.h"

namespace kickabout {

class GameEngineAdsAdapter {
 public:
  virtual ~GameEngineAdsAdapter() = default;

  bool supportsEditorInterstitial = false;
  bool supportsEditorRewarded = false;
  bool supportsEditorBanner = false;

  /// True when an interstitial is being shown (its end arrives later).
  virtual bool ShowInterstitial() { return false; }
  /// True when a rewarded video started; the service then waits for RewardedInterstitialComplete.
  virtual bool ShowRewardedVideo() { return false; }
  virtual void ShowBanner(bool /*showOnTop*/, bool /*forceReload*/) {}
  virtual void HideBanner(bool /*destroy*/) {}
  virtual bool GetCurrentBannerDimensions(platform::Rect& banner) {
    banner = platform::Rect{};
    return false;
  }
  virtual bool IsRewardedVideAvailable() { return false; }
  virtual void FetchRewardedVideo() {}
  virtual void FetchOfferwall() {}
  virtual bool IsOfferwallAvailable() { return false; }
  virtual bool ShowOfferwall(const std::string& /*location*/) { return false; }
  virtual void CheckOfferwall(const std::string& /*currency*/) {}
  virtual void UpdateFrame() {}
};

}  // namespace kickabout
