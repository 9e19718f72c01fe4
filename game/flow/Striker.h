#pragma once
// The kicker who stands beside the ball. The controller places it for every aim and starts its
// kick; the moment the foot meets the ball (the kick animation's event, here a timed call
// `kickDelay` seconds after Shoot) is handed back to the controller as StrikerHitBall.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class Ball;
class GameManagement;

class Striker : public platform::Component {
  KB_COMPONENT(Striker, platform::Component)

 public:
  enum class StrikerPosition { LeftFromBall = 0, RightFromBall = 1 };
  /// Horizontal distance from the ball's centre.
  static constexpr float kDistanceXToBall = 0.65f;

  /// The character's height; the lock check keeps this much room free beside the ball.
  float height = 1.8f;
  /// Seconds from the start of the kick animation to the foot meeting the ball.
  float kickDelay = 0.5f;
  platform::Ref<GameManagement> gameManagement;
  int cheers = 0;

  void OnEnable() override;

  void PositionToBall(StrikerPosition position, Ball& ball);
  /// Starts the kick; KickBall follows after kickDelay.
  void Shoot();
  /// The kick animation's contact event.
  void KickBall();
  void Cheer() { ++cheers; }

  static void Describe(platform::TypeBuilder<Striker>& t);
};

}  // namespace kickabout
