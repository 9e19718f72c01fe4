#pragma once
// The ad network SDK as the framework's ad adapter sees it: consent metadata, initialisation
// with a game id, readiness and showing per placement, a banner, and the network's
// notifications (ready, error, start, finish). Two networks exist:
//   - the simulated network (AdNetworkSimulated): our own full-screen interstitial and
//     rewarded screens and a banner strip, drawn by the game's UI through an AdScreenPresenter;
//     no third-party code and no network traffic;
//   - "off": every placement answers "no fill" (never ready, show does nothing).
// Which one runs is a setting: the environment variable KICKABOUT_ADS ("off" or "simulated"),
// else the preference kAdsModePreference, else simulated. Main thread only.
#include <memory>
#include <string>

namespace platform {

enum class AdFinishResult { Failed = 0, Skipped = 1, Finished = 2 };
enum class AdBannerPosition { TopCenter, BottomCenter };
enum class AdNetworkMode { Off, Simulated };
/// What a placement shows; the network's own inventory (a real network keeps it on its server).
enum class AdPlacementKind { Interstitial, Rewarded, Banner };

/// Receives the network's notifications, on the main thread: start from within Show, finish
/// when the ad's screen goes away (from within Show too when it cannot be drawn).
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void OnAdReady(const std::string& placement) = 0;
  virtual void OnAdError(const std::string& message) = 0;
  virtual void OnAdStart(const std::string& placement) = 0;
  virtual void OnAdFinish(const std::string& placement, AdFinishResult result) = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual AdNetworkMode mode() const = 0;
  /// The listener is not owned; pass nullptr before it goes away.
  virtual void SetListener(AdNetworkListener* listener) = 0;
  virtual void SetMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  /// Tells the network which placement shows what.
  virtual void DeclarePlacement(const std::string& placement, AdPlacementKind kind) = 0;
  virtual void BannerSetPosition(AdBannerPosition position) = 0;
  virtual void BannerHide(bool destroy) = 0;
  virtual void BannerShow(const std::string& placement) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  /// Shows a full-screen ad; its start and finish arrive as notifications.
  virtual void Show(const std::string& placement) = 0;

  static constexpr const char* kAdsModeEnvironment = "KICKABOUT_ADS";
  static constexpr const char* kAdsModePreference = "ads";
  /// "off" or "simulated" (letter case ignored); nothing for any other text.
  static bool ParseMode(const std::string& text, AdNetworkMode& out);
  /// The environment variable, else the preference, else simulated. A value that is neither
  /// "off" nor "simulated" is logged and skipped.
  static AdNetworkMode ConfiguredMode();
  /// A network of that kind.
  static std::unique_ptr<AdNetwork> Create(AdNetworkMode mode);
};

}  // namespace platform
