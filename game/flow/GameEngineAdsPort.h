#pragma once
// The level controller's ads port over the framework's ad service (GameEngineAds): rewarded
// videos with their result, and interstitial requests. Without a running ad service (a level
// scene started without the framework's services, as in bare scenario tests) every rewarded
// video answers NoVideo and interstitials are only logged. Level-end interstitials are never
// shown to an install whose ads are switched off (bought, or an ad-free period) or that is PAID.
#include "game/flow/AdsPort.h"

namespace kickabout {

class GameEngineAdsPort final : public AdsPort {
 public:
  void ShowRewardedVideo(const std::string& tag, std::function<void(RewardedVideoResult)> onDone) override;
  void ShowInterstitial(const std::string& tag) override;
  /// The ad service's template values (content/templates/GameEngineAds.json).
  std::optional<LevelEndAdPacing> ShippedLevelEndPacing() const override;
};

}  // namespace kickabout
