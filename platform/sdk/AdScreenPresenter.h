#pragma once
// Draws the simulated network's ads. The framework's ad service implements it with UI screens
// (an "advertisement" card with a countdown and a close button, and a banner strip) and hands
// it to the simulated network; the network decides what is shown and when it counts as watched.
#include <functional>
#include <string>

#include "platform/sdk/AdNetwork.h"

namespace platform {

class AdScreenPresenter {
 public:
  virtual ~AdScreenPresenter() = default;
  /// Puts a full-screen ad up. `done` must be called exactly once, when the screen goes away:
  /// Finished when it ran to its end, Skipped when the player closed it before, Failed when it
  /// could not be drawn. False when nothing could be shown (then `done` is never called).
  virtual bool PresentFullScreen(const std::string& placement, AdPlacementKind kind,
                                 std::function<void(AdFinishResult)> done) = 0;
  virtual void PresentBanner(const std::string& placement, AdBannerPosition position) = 0;
  virtual void RemoveBanner(bool destroy) = 0;
};

}  // namespace platform
