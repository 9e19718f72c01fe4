/*
 * Stands in for an ad network: placements are declared, initialisation makes them available, and a
 * show request goes to a presenter that draws it. The presenter reports back through a callback
 * that ends in Finish, which lowers the showing flag and tells the listener the result. Listener
 * calls are made from inside the call that causes them and are skipped while no listener is set.
 * The second class keeps the same interface but answers each show request with an error.
 */
#include "platform/sdk/AdNetworkSimulated.h"

#include "platform/core/Log.h"

namespace platform {

void AdNetworkSimulated::SetMetaData(const std::string& category, const std::string& key,
                                     const std::string& value) {
  metaData_[category + "." + key] = value;
}

const std::string& AdNetworkSimulated::metaData(const std::string& category, const std::string& key) const {
  // Gives the returned reference an empty string that outlives the call when the key is unknown.
  static const std::string kNone;
  auto it = metaData_.find(category + "." + key);
  return it == metaData_.end() ? kNone : it->second;
}

void AdNetworkSimulated::Initialize(const std::string& gameId, bool testMode) {
  if (gameId.empty()) {
    if (listener_) listener_->OnAdError("initialise: empty game id");
    return;
  }
  // Set before the listener is told, so a listener that asks IsReady from OnAdReady already finds
  // the network initialised.
  initialized_ = true;
  testMode_ = testMode;
  Log::Info("AdNetworkSimulated: initialised for game '" + gameId + "'" + (testMode ? " (test mode)" : "") +
            "; ads are drawn by the game itself, nothing is sent anywhere");
  if (listener_)
    for (const auto& [placement, kind] : placements_) listener_->OnAdReady(placement);
}

void AdNetworkSimulated::DeclarePlacement(const std::string& placement, AdPlacementKind kind) {
  if (placement.empty()) return;
  placements_[placement] = kind;
  if (initialized_ && listener_) listener_->OnAdReady(placement);
}

bool AdNetworkSimulated::IsReady(const std::string& placement) const {
  if (!initialized_ || !presenter_ || showing_) return false;
  auto it = placements_.find(placement);
  // Banners never count as ready here; BannerShow makes its own checks for them.
  return it != placements_.end() && it->second != AdPlacementKind::Banner;
}

void AdNetworkSimulated::Show(const std::string& placement) {
  if (!IsReady(placement)) {
    if (listener_) listener_->OnAdError("show: placement '" + placement + "' is not ready");
    return;
  }
  const AdPlacementKind kind = placements_.at(placement);
  // Raised before the presenter is called, because it may report the end before it returns, and
  // Finish ignores reports while the flag is down.
  showing_ = true;
  const bool shown = presenter_->PresentFullScreen(
      placement, kind, [this, placement](AdFinishResult result) { Finish(placement, result); });
  if (!shown) {
    showing_ = false;
    if (listener_) listener_->OnAdError("show: placement '" + placement + "' could not be drawn");
    return;
  }
  // When Finish has already run inside PresentFullScreen and lowered the flag, no start is
  // announced after the finish.
  if (showing_ && listener_) listener_->OnAdStart(placement);
}

void AdNetworkSimulated::Finish(const std::string& placement, AdFinishResult result) {
  if (!showing_) return;  // a second report of the same screen
  // Lowered before the listener is called, so it can show the next ad from inside OnAdFinish.
  showing_ = false;
  if (listener_) {
    listener_->OnAdFinish(placement, result);
    listener_->OnAdReady(placement);
  }
}

void AdNetworkSimulated::BannerShow(const std::string& placement) {
  auto it = placements_.find(placement);
  if (!initialized_ || !presenter_ || it == placements_.end() || it->second != AdPlacementKind::Banner) {
    if (listener_) listener_->OnAdError("banner: placement '" + placement + "' has no fill");
    return;
  }
  presenter_->PresentBanner(placement, bannerPosition_);
  bannerShowing_ = true;
}

void AdNetworkSimulated::BannerHide(bool destroy) {
  // The presenter is asked only while a banner is up, so hiding twice removes it once.
  if (presenter_ && bannerShowing_) presenter_->RemoveBanner(destroy);
  bannerShowing_ = false;
}

void AdNetworkOff::Initialize(const std::string& gameId, bool) {
  initialized_ = !gameId.empty();
  Log::Info("AdNetworkOff: ads are switched off; every placement answers no fill");
}

void AdNetworkOff::BannerShow(const std::string& placement) {
  if (listener_) listener_->OnAdError("banner: placement '" + placement + "' has no fill");
}

void AdNetworkOff::Show(const std::string& placement) {
  if (listener_) listener_->OnAdError("show: placement '" + placement + "' has no fill");
}

}  // namespace platform
