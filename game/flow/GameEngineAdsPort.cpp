/*
 * Looks the ad service up anew on each call and keeps no pointer to it, so the service may start
 * or stop between two calls. Callers need no check of their own: a call without a service is
 * answered, logged or returns nothing.
 */
#include "game/flow/GameEngineAdsPort.h"

#include "framework/storage/GameEngineStorage.h"
#include "platform/core/Log.h"
#include "services/ads/GameEngineAds.h"

namespace kickabout {

void GameEngineAdsPort::ShowRewardedVideo(const std::string& tag, std::function<void(RewardedVideoResult)> onDone) {
  GameEngineAds* ads = GameEngineAds::IsAwake() ? GameEngineAds::Instance() : nullptr;
  if (!ads) {
    platform::Log::Info("GameManagement: no ad service running; no rewarded video (tag '" + tag + "')");
    if (onDone) onDone(RewardedVideoResult::NoVideo);
    return;
  }
  // The game tells the player itself when no video came (its message dialog), so the service
  // gets no menu for its spinner.
  ads->ShowRewardedVideo(nullptr, tag, nullptr, [onDone](GameEngineAdsRewardedVideoResult result) {
    // The result is converted by its number, so RewardedVideoResult and the service's own enum
    // must keep equal values. If only one side moved Finished from 3, rewards would go to the
    // wrong result.
    if (onDone) onDone(static_cast<RewardedVideoResult>(static_cast<int>(result)));
  });
}

void GameEngineAdsPort::ShowInterstitial(const std::string& tag) {
  GameEngineAds* ads = GameEngineAds::IsAwake() ? GameEngineAds::Instance() : nullptr;
  if (!ads) {
    platform::Log::Info("GameManagement: no ad service running; interstitial (tag '" + tag + "') not shown");
    return;
  }
  if (ads->adsDisabled()) {
    platform::Log::Info("GameManagement: ads are switched off for this install; no interstitial");
    return;
  }
  // Without a storage object the install type is unknown and the interstitial is requested.
  const GameEngineStorage* storage = GameEngineStorage::Instance();
  if (storage && storage->appFirstInstallType == GameEngineStorage::InstallType::PAID) {
    platform::Log::Info("GameManagement: a paid install; no interstitial");
    return;
  }
  if (!ads->ShowInterstitial(tag))
    platform::Log::Info("GameManagement: the interstitial had no fill");
}

std::optional<LevelEndAdPacing> GameEngineAdsPort::ShippedLevelEndPacing() const {
  const GameEngineAds* ads = GameEngineAds::IsAwake() ? GameEngineAds::Instance() : nullptr;
  if (!ads) return std::nullopt;
  // Read on each call, so changed service values count from the next level end.
  return LevelEndAdPacing{ads->levelEndSkipFirstRequests, ads->levelEndShowAfterRequests};
}

}  // namespace kickabout
