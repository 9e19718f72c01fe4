#pragma once
// The ball-refill offer: "You have no <type> balls left." / "Watch a video to get <n> new
// ones?", with the type's ball shown in its colour. It remembers the ball type, which the level
// controller credits after a watched video (button 25; 26 closes).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"

namespace platform {
class Graphic;
class Text;
}  // namespace platform

namespace kickabout {

class BallSkin;

class PanelVideoForBalls : public platform::Component {
  KB_COMPONENT(PanelVideoForBalls, platform::Component)

 public:
  platform::Ref<platform::Text> infoTop;
  platform::Ref<platform::Text> infoBottom;
  platform::Ref<BallSkin> ballSkin;
  /// The ball picture (an image or a glyph), tinted with `ballColors[type]` (indexed by
  /// BallSkinType).
  platform::Ref<platform::Graphic> imageBall;
  std::vector<platform::Color> ballColors;

  void SetInfo(BallSkin* skin);

  static void Describe(platform::TypeBuilder<PanelVideoForBalls>& t);
};

}  // namespace kickabout
