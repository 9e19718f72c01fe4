#pragma once
// One of a pair of teleport holes. A ball that enters an armed hole travels to the counterpart's
// exit and comes out there; the exit hole is disarmed meanwhile and re-armed 0.1 s after.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace platform {
class BoxCollider;
}

namespace kickabout {

class Hole : public platform::Component {
  KB_COMPONENT(Hole, platform::Component)

 public:
  platform::Ref<Hole> counterPart;
  /// Its object's position is this hole's exit position (the hole itself when empty).
  platform::Ref<platform::BoxCollider> boxCollider;
  bool collisionDisabled = false;

  void OnTriggerEnter(platform::Collider& other) override;

  platform::Vector3 GetExitPosition() const;
  void DisableCollision() { collisionDisabled = true; }
  void EnableCollision() { collisionDisabled = false; }
  /// Schedules EnableCollision after `time` seconds.
  void InvokeEnableCollision(float time);

  static void Describe(platform::TypeBuilder<Hole>& t);
};

}  // namespace kickabout
