#pragma once
// The newsfeed panel: the feed's picture over the whole screen, with a close button that
// appears after `timeCloseButtonDelay` seconds and fades in over `timeCloseButtonFade` (both
// from the remote configuration's Newsfeed/CloseButtonDelay and CloseButtonFade, in
// milliseconds). Tapping the picture opens the feed's link (the panel stays); the close button
// closes it half a second after its click. The close button sits in a top corner of the
// picture: Newsfeed/CloseButtonPosition "Left" or "Right", else a random side. While the panel
// is open the banner is hidden, navigation events are off and the ad service counts it as an
// interstitial. Times are real (unscaled) seconds.
//
// Made by GameEngineNewsfeed from the template "GameEngineNewsfeedMenu" (written by
// services/newsfeed/tools/make_newsfeed_template.py). Main thread only.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "services/newsfeed/GameEngineNewsfeedFeed.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
}  // namespace platform

namespace kickabout {

class GameEngineNewsfeedMenu : public platform::Component {
  KB_COMPONENT(GameEngineNewsfeedMenu, platform::Component)

 public:
  /// Seconds from the close click to the panel's removal.
  static constexpr float kCloseAfterClickSeconds = 0.5f;
  /// Shape of the picture's frame (width over height) in landscape; portrait uses the inverse.
  static constexpr float kLandscapeAspect = 16.0f / 9.0f;

  platform::Ref<platform::Image> newsFeedImage;
  std::shared_ptr<GameEngineNewsfeedFeed> feed;
  // The four close buttons: left and right, for landscape and for portrait.
  platform::Ref<platform::Button> buttonCloseLandscapeLeft, buttonCloseLandscapeRight;
  platform::Ref<platform::Button> buttonClosePortraitLeft, buttonClosePortraitRight;
  platform::Ref<platform::CanvasGroup> canvasGroupCloseLandscapeLeft, canvasGroupCloseLandscapeRight;
  platform::Ref<platform::CanvasGroup> canvasGroupClosePortraitLeft, canvasGroupClosePortraitRight;
  /// The pair in use.
  platform::Ref<platform::Button> buttonCloseButton;
  platform::Ref<platform::CanvasGroup> canvasGroupCloseButton;
  /// Real seconds since the panel was made.
  float time = 0.0f;
  float timeCloseButtonDelay = 2.0f;
  float timeCloseButtonFade = 1.0f;

  /// Gives the panel its feed; GameEngineNewsfeed calls it right after making the panel.
  void SetFeed(std::shared_ptr<GameEngineNewsfeedFeed> shown) { feed = std::move(shown); }
  /// The picture was tapped.
  void OnImageClicked();
  /// The close button was clicked: the panel closes kCloseAfterClickSeconds later.
  void OnCloseClicked();
  /// Removes the panel now.
  void Close();
  /// Puts the picture for the current orientation into the frame.
  void SetImage();
  bool closing() const { return closeAt_ >= 0.0f; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<GameEngineNewsfeedMenu>& t);

 private:
  void Restore();

  float closeAt_ = -1.0f;
  bool closed_ = false;
  bool navigationWasOn_ = true;
  bool started_ = false;
  platform::EventToken screenToken_ = 0;
};

}  // namespace kickabout
