#pragma once
// The level controller's ads port over the framework's ad service (GameEngineAds): rewarded
// videos with their result, and interstitial requests. Without a running ad service (a level
// scene started without the framework's services, as in bare scenario tests) every rewarded
// video answers NoVideo and interstitials are only logged.
#include "game/flow/AdsPort.h"

namespace kickabout {

class GameEngineAdsPort final : public AdsPort {
 public:
  void ShowRewardedVideo(const std::string& tag, std::function<void(RewardedVideoResult)> onDone) override;
  void ShowInterstitial(const std::string& tag) override;
};

}  // namespace kickabout
