#pragma once
// The simulated ad network: a stand-in that behaves like a real network, failures included,
// without any third-party code or network traffic. Its ads are drawn by an AdScreenPresenter
// (the framework's own UI screens). A placement is ready when the network is initialised, the
// placement is declared, a presenter is set and no full-screen ad is up; "ready" notifications
// follow initialisation and every closed ad, as a real network's do after it has loaded the
// next one.
#include <map>
#include <string>

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdScreenPresenter.h"

namespace platform {

class AdNetworkSimulated final : public AdNetwork {
 public:
  AdNetworkMode mode() const override { return AdNetworkMode::Simulated; }
  void SetListener(AdNetworkListener* listener) override { listener_ = listener; }
  void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  void DeclarePlacement(const std::string& placement, AdPlacementKind kind) override;
  void BannerSetPosition(AdBannerPosition position) override { bannerPosition_ = position; }
  void BannerHide(bool destroy) override;
  void BannerShow(const std::string& placement) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement) override;

  /// Not owned; the presenter must outlive its use or be replaced by nullptr first.
  void SetPresenter(AdScreenPresenter* presenter) { presenter_ = presenter; }
  AdScreenPresenter* presenter() const { return presenter_; }
  bool fullScreenShowing() const { return showing_; }
  bool bannerShowing() const { return bannerShowing_; }
  const std::string& metaData(const std::string& category, const std::string& key) const;
  bool testMode() const { return testMode_; }

 private:
  void Finish(const std::string& placement, AdFinishResult result);

  AdNetworkListener* listener_ = nullptr;
  AdScreenPresenter* presenter_ = nullptr;
  std::map<std::string, AdPlacementKind> placements_;
  std::map<std::string, std::string> metaData_;
  AdBannerPosition bannerPosition_ = AdBannerPosition::TopCenter;
  bool initialized_ = false;
  bool testMode_ = false;
  bool showing_ = false;
  bool bannerShowing_ = false;
};

/// The "off" network: initialises, but never has an ad (every placement answers "no fill").
class AdNetworkOff final : public AdNetwork {
 public:
  AdNetworkMode mode() const override { return AdNetworkMode::Off; }
  void SetListener(AdNetworkListener* listener) override { listener_ = listener; }
  void SetMetaData(const std::string&, const std::string&, const std::string&) override {}
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  void DeclarePlacement(const std::string&, AdPlacementKind) override {}
  void BannerSetPosition(AdBannerPosition) override {}
  void BannerHide(bool) override {}
  void BannerShow(const std::string& placement) override;
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string& placement) override;

 private:
  AdNetworkListener* listener_ = nullptr;
  bool initialized_ = false;
};

}  // namespace platform
