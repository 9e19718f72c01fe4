#pragma once
// One button of the ball-selection panel: which ball skin it selects and the label showing how
// many balls of it are left. Pressing it goes through its HudButton like every play-screen button.
#include "game/ball/BallSkinType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
}

namespace kickabout {

class BallSkinButton : public platform::Component {
  KB_COMPONENT(BallSkinButton, platform::Component)

 public:
  BallSkinType skinType = BallSkinType::Standard;
  platform::Ref<platform::Text> labelCount;

  /// Empty for an unlimited skin, "+" when none are left (tap to get more), else the count.
  void ShowCount(bool unlimited, int count);

  static void Describe(platform::TypeBuilder<BallSkinButton>& t);
};

}  // namespace kickabout
