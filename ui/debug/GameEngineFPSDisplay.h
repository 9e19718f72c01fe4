#pragma once
// The frame rate for testers. With a `labelText` the label shows the rate as a number every
// frame; without one the display draws itself: "<rate> fps" in black at the bottom centre of
// the screen, its size following the screen height (height * 2 / 60 pixels), laid out again
// whenever the screen's size or orientation changes. The text is rebuilt only when the rate
// changes. Debug scenes carry it; release runs remove it (GameEngineDestroy with ifNonDebug).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "ui/debug/GameEngineFrameRate.h"

namespace platform {
class Canvas;
class Text;
}  // namespace platform

namespace kickabout {

class GameEngineFPSDisplay : public platform::Component {
  KB_COMPONENT(GameEngineFPSDisplay, platform::Component)

 public:
  platform::Ref<platform::Text> labelText;
  GameEngineFrameRate rate;
  /// The rate last drawn (-1: none yet) and its text.
  int oldFPS = -1;
  std::string label;
  /// The style of the self-drawn text: font size in pixels and the area it is placed in.
  int fontSize = 0;
  platform::Rect drawRect;

  /// Feeds one frame time and refreshes the shown text (what Update does with the frame time).
  void Step(float frameTime);
  /// The text the display shows now ("" before the first frame).
  std::string shownText() const;

  void OnEnable() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<GameEngineFPSDisplay>& t);

 private:
  void CheckScreen();
  void SetupStyle();
  int lastWidth_ = -1, lastHeight_ = -1;
  platform::ScreenOrientation lastOrientation_ = platform::ScreenOrientation::Unknown;
  platform::Ref<platform::Text> ownText_;
};

}  // namespace kickabout
