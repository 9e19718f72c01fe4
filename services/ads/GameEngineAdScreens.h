#pragma once
// The simulated ad network's screens, drawn by our own UI:
//   - GameEngineInterstitialCanvas: a full-screen "advertisement" card with a countdown; it
//     closes itself when the countdown ends, or earlier with its close button.
//   - GameEngineRewardedCanvas: the same for a rewarded video; the reward is earned only when
//     the countdown runs out ("watched to the end"); the close button before that skips it.
//   - GameEngineBannerCanvas: a strip at the top or bottom edge, kept in front of the UI.
// While a full-screen ad is up the game's sound is muted and the current menu does not react.
// Durations count real (unscaled) time. Templates: content/templates/<class name>.json.
// GameEngineAdScreens puts them up for the network; it lives inside the ad service.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/sdk/AdScreenPresenter.h"

namespace platform {
class Text;
class RectTransform;
class GameObject;
class Transform;
}  // namespace platform

namespace kickabout {

/// Shared behaviour of the two full-screen ads.
class GameEngineAdCanvas : public platform::Component {
  KB_COMPONENT(GameEngineAdCanvas, platform::Component)

 public:
  /// Seconds the ad runs before it counts as seen.
  float duration = 5.0f;
  float remaining = 5.0f;
  platform::Ref<platform::Text> labelCountdown;
  platform::Ref<platform::Text> labelClose;
  /// Grows from empty to the full width of its parent as the ad runs.
  platform::Ref<platform::RectTransform> progressBar;
  /// Called once when the screen goes away.
  std::function<void(platform::AdFinishResult)> onDone;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Ends the ad: restores sound and menu, reports `result` and removes the overlay.
  void Close(platform::AdFinishResult result);
  bool closed() const { return closed_; }

  static void Describe(platform::TypeBuilder<GameEngineAdCanvas>& t);

 protected:
  virtual std::string CountdownText() const;
  virtual void OnCountdownEnded() { Close(platform::AdFinishResult::Finished); }
  virtual void OnCloseClicked() { Close(platform::AdFinishResult::Skipped); }

 private:
  void UpdateLabels();
  bool closed_ = false;
  bool menuWasInteractable_ = true;
  bool menuTouched_ = false;
  int openedFrame_ = 0;
};

class GameEngineInterstitialCanvas final : public GameEngineAdCanvas {
  KB_COMPONENT(GameEngineInterstitialCanvas, GameEngineAdCanvas)

 public:
  /// The close button.
  void OnClick() { Close(platform::AdFinishResult::Finished); }
  static void Describe(platform::TypeBuilder<GameEngineInterstitialCanvas>& t);

 protected:
  std::string CountdownText() const override;
  void OnCountdownEnded() override { Close(platform::AdFinishResult::Finished); }
  void OnCloseClicked() override { OnClick(); }
};

class GameEngineRewardedCanvas final : public GameEngineAdCanvas {
  KB_COMPONENT(GameEngineRewardedCanvas, GameEngineAdCanvas)

 public:
  /// Watched to the end: the reward is earned.
  void OnClickComplete() { Close(platform::AdFinishResult::Finished); }
  /// Closed before the end: no reward.
  void OnClickAbort() { Close(platform::AdFinishResult::Skipped); }
  /// The close button: skips while the video runs.
  void OnClickClose();
  static void Describe(platform::TypeBuilder<GameEngineRewardedCanvas>& t);

 protected:
  std::string CountdownText() const override;
  void OnCountdownEnded() override { OnClickComplete(); }
  void OnCloseClicked() override { OnClickClose(); }
};

/// The simulated banner strip; every 0.1 s it moves itself to the front of its parent.
class GameEngineBannerCanvas final : public platform::Component {
  KB_COMPONENT(GameEngineBannerCanvas, platform::Component)

 public:
  void Awake() override;
  void MoveToFront();
  static void Describe(platform::TypeBuilder<GameEngineBannerCanvas>& t);
};

/// Marks UI that a banner may cover; no behaviour.
class GameEngineBannerAffectedArea final : public platform::Component {
  KB_COMPONENT(GameEngineBannerAffectedArea, platform::Component)
 public:
  static void Describe(platform::TypeBuilder<GameEngineBannerAffectedArea>&) {}
};

/// Puts the simulated screens up under `parent` (the ad service's object, which outlives
/// scene changes).
class GameEngineAdScreens final : public platform::AdScreenPresenter {
 public:
  explicit GameEngineAdScreens(platform::Transform& parent) : parent_(&parent) {}
  ~GameEngineAdScreens() override;

  static void RegisterTypes();

  bool PresentFullScreen(const std::string& placement, platform::AdPlacementKind kind,
                         std::function<void(platform::AdFinishResult)> done) override;
  void PresentBanner(const std::string& placement, platform::AdBannerPosition position) override;
  void RemoveBanner(bool destroy) override;

  /// The full-screen ad on screen now, or nullptr.
  GameEngineAdCanvas* current() const { return current_.get(); }
  platform::GameObject* banner() const { return banner_.get(); }

 private:
  platform::Transform* parent_;
  platform::Ref<GameEngineAdCanvas> current_;
  platform::Ref<platform::GameObject> banner_;
};

}  // namespace kickabout
