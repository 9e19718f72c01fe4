/*
 * Answers ad requests with a log line and, for rewarded videos, an immediate NoVideo.
 */
#include "game/flow/LoggingAdsPort.h"

#include "platform/core/Log.h"

namespace kickabout {

void LoggingAdsPort::ShowRewardedVideo(const std::string& tag,
                                       std::function<void(RewardedVideoResult)> onDone) {
  platform::Log::Info("Ads: rewarded video requested (tag '" + tag + "'): no video available");
  // Runs before this call returns, so the caller's state must be ready beforehand; an empty
  // callback is skipped.
  if (onDone) onDone(RewardedVideoResult::NoVideo);
}

void LoggingAdsPort::ShowInterstitial(const std::string& tag) {
  platform::Log::Info("Ads: interstitial requested (tag '" + tag + "')");
}

}  // namespace kickabout
