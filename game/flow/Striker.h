#pragma once
// The kicker who stands beside the ball. The level controller places it for every aim
// (PositionToBall), starts its kick (Shoot) and waits: the kick animation's event at the frame
// the foot meets the ball calls KickBall, which hands the moment back to the controller
// (GameManagement::StrikerHitBall). After a goal, and in the menu's course presentations, the
// same figure cheers.
//
// The animator on the striker's object plays the controller named in content (triggers "Shoot"
// and "Cheer"). A striker without an animator, or whose controller lacks the "Shoot" trigger,
// still kicks: KickBall then follows `kickDelay` seconds after Shoot, so a level never hangs
// waiting for a contact that cannot come.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace platform {
class Animator;
}

namespace kickabout {

class Ball;
class GameManagement;
class GameEngineAnimatedCharacter;

class Striker : public platform::Component {
  KB_COMPONENT(Striker, platform::Component)

 public:
  enum class StrikerPosition { LeftFromBall = 0, RightFromBall = 1 };
  /// Horizontal distance of the striker's feet from the ball's centre, world units.
  static constexpr float kDistanceXToBall = 0.65f;

  /// The character's height, world units; the lock check keeps this much room free beside the
  /// ball.
  float height = 1.8f;
  /// Seconds from Shoot to KickBall when no animator can play the kick.
  float kickDelay = 0.5f;
  /// Plays the kick and cheer; the animator on this object when content leaves it empty.
  platform::Ref<platform::Animator> animator;
  /// The figure's rig (content reference; the striker's own logic does not use it).
  platform::Ref<GameEngineAnimatedCharacter> animatedCharacter;
  /// The level's controller, found through the tag "GameManagement" when the striker first
  /// becomes active; empty in the menu, where the striker only cheers.
  platform::Ref<GameManagement> gameManagement;

  void OnEnable() override;

  /// Turns the striker to face the ball (+90° about the vertical for LeftFromBall, −90° for
  /// RightFromBall) and stands it beside it: x at the ball's centre ∓ kDistanceXToBall, y at the
  /// ball's bottom, its own z kept.
  void PositionToBall(StrikerPosition position, Ball& ball);
  /// Starts the kick animation (trigger "Shoot"); its contact event calls KickBall.
  void Shoot();
  /// The kick animation's event at the moment the foot meets the ball.
  void KickBall();
  /// Starts the cheer animation (trigger "Cheer").
  void Cheer();
  /// Screen point (pixels) of the striker's position under the main camera, z = 0; zero when
  /// there is no main camera.
  platform::Vector3 GetScreenPosition() const;

  static void Describe(platform::TypeBuilder<Striker>& t);

 private:
  /// The animator, when it has the trigger `name`.
  platform::Animator* AnimatorWith(const char* name);
};

}  // namespace kickabout
