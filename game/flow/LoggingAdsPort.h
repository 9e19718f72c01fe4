#pragma once
// Ads stand-in: logs each request; a rewarded video is never available (NoVideo).
#include "game/flow/AdsPort.h"

namespace kickabout {

class LoggingAdsPort final : public AdsPort {
 public:
  void ShowRewardedVideo(const std::string& tag,
                         std::function<void(RewardedVideoResult)> onDone) override;
  void ShowInterstitial(const std::string& tag) override;
};

}  // namespace kickabout
