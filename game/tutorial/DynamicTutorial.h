#pragma once
// A marked area of a level: an invisible box that names the tutorial card to show when the ball
// comes to rest inside it, and may credit balls of a special type. Its box collider only marks
// the area while the level is edited; it is removed when the area becomes active, so the ball
// never collides with it. Passive: the game controller asks ContainsBall() after the ball has
// stopped.
#include <string>

#include "game/ball/BallSkinType.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class DynamicTutorial final : public platform::Component {
  KB_COMPONENT(DynamicTutorial, platform::Component)

 public:
  /// Layers that count as the ball.
  int layerMaskOverlap = 1 << 8;  // the ball's layer ("Ball", 8)
  BallSkinType skinToCredit = BallSkinType::None;
  int skinCountToCredit = 0;
  std::string tutorialID;
  /// The area counts only while ball selection is allowed.
  bool needsBallSelection = false;
  /// Half the area's size (half its world scale), set when it becomes active.
  platform::Vector3 halfExtents{0.5f, 0.5f, 0.5f};

  void Awake() override;
  /// A collider on the overlap layers lies in the box (axis-aligned: the area's rotation is
  /// ignored).
  bool ContainsBall() const;

  static void Describe(platform::TypeBuilder<DynamicTutorial>& t);
};

}  // namespace kickabout
