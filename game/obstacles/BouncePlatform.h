#pragma once
// A trampoline. When the ball lands on the springy surface (`trampolineCollider`) the platform
// remembers the ball's speed just before the impact; when that contact ends it gives the ball,
// in the direction it leaves in, a new speed: 1.5 × the impact speed up to 25 m/s, then a factor
// falling linearly from 2 at 25 m/s to 1 at 45 m/s and beyond (ExitSpeed below).
//
// Only one platform handles the ball at a time: the first one the ball touches registers itself
// with the ball (Ball::RegisterBouncePlatform) and keeps the ball until that contact ends or the
// next shot is prepared. A contact that never touched the springy surface (the frame, the side)
// ends without any rescaling.
//
// The colliders must report their contacts to this component: put it on the object that carries
// them, or on the object of the (kinematic) body they belong to.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Animator;
class Collider;
}  // namespace platform

namespace kickabout {

class GameManagement;

class BouncePlatform : public platform::Component {
  KB_COMPONENT(BouncePlatform, platform::Component)

 public:
  platform::Ref<platform::Animator> animator;
  platform::Ref<GameManagement> gameManagement;
  platform::Ref<platform::Collider> trampolineCollider;
  /// Ball speed (m/s) at the last trampoline impact, at least 1.
  float speedOnEnter = 0.0f;

  /// The speed a ball that hit the trampoline at `speedOnEnter` leaves with.
  static float ExitSpeed(float speedOnEnter);

  void Awake() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;

  static void Describe(platform::TypeBuilder<BouncePlatform>& t);

 private:
  /// The contact being handled touched the springy surface.
  bool touchedTrampoline_ = false;
};

}  // namespace kickabout
