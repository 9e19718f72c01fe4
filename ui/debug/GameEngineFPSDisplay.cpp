/*
 * Feeds each frame's unscaled time into a smoothed rate and shows the result as text. Step either
 * writes to the assigned label or keeps up a text of its own, which CheckScreen and SetupStyle
 * create on demand and restyle when the screen changes.
 */
#include "ui/debug/GameEngineFPSDisplay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/debug/GameEngineDebugUi.h"

namespace kickabout {

void GameEngineFPSDisplay::Describe(platform::TypeBuilder<GameEngineFPSDisplay>& t) {
  t.Field("labelText", &GameEngineFPSDisplay::labelText);
}

void GameEngineFPSDisplay::OnEnable() { CheckScreen(); }

void GameEngineFPSDisplay::Update() { Step(platform::Time::unscaledDeltaTime()); }

void GameEngineFPSDisplay::Step(float frameTime) {
  rate.Add(frameTime);
  const int fps = rate.Rate();
  if (platform::Text* text = labelText.get()) {
    text->SetText(std::to_string(fps));
    return;
  }
  // Runs before the text is written, so that the display's own text exists by then.
  CheckScreen();
  // The rate is never negative, so the initial -1 makes the first step here write the text.
  if (fps != oldFPS) {
    oldFPS = fps;
    label = std::to_string(fps) + " fps";
    if (platform::Text* own = ownText_.get()) own->SetText(label);
  }
}

std::string GameEngineFPSDisplay::shownText() const {
  if (const platform::Text* text = labelText.get()) return text->text();
  if (const platform::Text* own = ownText_.get()) return own->text();
  return label;
}

void GameEngineFPSDisplay::CheckScreen() {
  if (labelText) return;
  const int w = platform::Screen::width(), h = platform::Screen::height();
  const platform::ScreenOrientation o = platform::Screen::orientation();
  // A missing own text forces a new setup even on an unchanged screen.
  if (w == lastWidth_ && h == lastHeight_ && o == lastOrientation_ && ownText_) return;
  lastWidth_ = w;
  lastHeight_ = h;
  lastOrientation_ = o;
  SetupStyle();
}

void GameEngineFPSDisplay::SetupStyle() {
  // Integer arithmetic: a height of 1080 gives 2160 / 60 = 36.
  fontSize = platform::Screen::height() * 2 / 60;
  drawRect = platform::Rect(0, 0, static_cast<float>(platform::Screen::width()),
                            static_cast<float>(platform::Screen::height()));
  platform::Text* own = ownText_.get();
  // Canvas and text are built only while there is no live text; later calls just restyle the
  // existing one. A rebuilt text starts with the last label, since Step rewrites it only when the
  // rate changes.
  if (!own) {
    platform::Canvas& canvas = GameEngineDebugUi::OverlayCanvas(transform());
    platform::RectTransform& area = GameEngineDebugUi::Stretch("FPS", canvas.transform());
    own = &GameEngineDebugUi::Label(area, label, fontSize, platform::Color::black(),
                                    platform::TextAnchor::LowerCenter);
    ownText_ = own;
  }
  own->fontSize = fontSize;
  // The font size is set directly on the field, so layout and vertices are marked for rebuilding
  // here.
  own->SetLayoutDirty();
  own->SetVerticesDirty();
}

}  // namespace kickabout
