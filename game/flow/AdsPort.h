#pragma once
// What the level controller needs from the ad service: a rewarded video with its result, and an
// interstitial request. GameEngineAdsPort passes them to the framework's ad service.
#include <functional>
#include <optional>
#include <string>

namespace kickabout {

/// Only Finished grants a reward.
enum class RewardedVideoResult { Aborted = 0, Error = 1, NoVideo = 2, Finished = 3 };

/// When level-end interstitials come: after the achieved goal n with n > skipFirstRequests and
/// n a multiple of showAfterRequests (-1: every goal, 0: never).
struct LevelEndAdPacing {
  int skipFirstRequests = 0;
  int showAfterRequests = 1;
};

class AdsPort {
 public:
  virtual ~AdsPort() = default;
  /// Shows a rewarded video; `onDone` receives the result (possibly at once).
  virtual void ShowRewardedVideo(const std::string& tag,
                                 std::function<void(RewardedVideoResult)> onDone) = 0;
  virtual void ShowInterstitial(const std::string& tag) = 0;
  /// The pacing the build ships for level-end interstitials, used while the remote
  /// configuration holds no "Ads" values; nothing means none without them.
  virtual std::optional<LevelEndAdPacing> ShippedLevelEndPacing() const { return std::nullopt; }
};

}  // namespace kickabout
