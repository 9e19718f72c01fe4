/*
 * Detects a ball entering an armed hole and passes this hole to Ball::OnHole, and supplies the
 * exit position and the delayed re-arming.
 */
#include "game/course/Hole.h"

#include "game/ball/Ball.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"

namespace kickabout {

void Hole::Describe(platform::TypeBuilder<Hole>& t) {
  t.Field("counterPart", &Hole::counterPart)
      .Field("boxCollider", &Hole::boxCollider)
      .Field("collisionDisabled", &Hole::collisionDisabled)
      .Method("EnableCollision", &Hole::EnableCollision);
}

void Hole::OnTriggerEnter(platform::Collider& other) {
  // A disarmed hole ignores the ball, so one coming out here is not sent straight back.
  if (collisionDisabled) return;
  platform::GameObject& go = other.gameObject();
  if (!go.CompareTag("Ball")) return;
  if (Ball* ball = go.GetComponent<Ball>()) ball->OnHole(*this);
}

platform::Vector3 Hole::GetExitPosition() const {
  if (platform::BoxCollider* box = boxCollider.get()) return box->transform().position();
  return transform().position();
}

// The method is looked up by name, so this string must match the one registered in Describe.
void Hole::InvokeEnableCollision(float time) { Invoke("EnableCollision", time); }

}  // namespace kickabout
