/*
 * Turns a bounce into a controlled launch in two steps. When contact starts, the platform claims
 * the ball and, if a contact point lies on the spring collider, stores the incoming speed. When
 * contact ends, it replaces the speed physics left the ball with by one computed from the stored
 * value, then gives the ball up. touchedTrampoline_ carries the outcome of the first step to the
 * second.
 */
#include "game/obstacles/BouncePlatform.h"

#include <algorithm>

#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "game/sound/AudioBox.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "util/GameEngineMath.h"

namespace kickabout {

namespace {
constexpr float kSlowFactor = 1.5f;
constexpr float kFastFrom = 25.0f;
constexpr float kFastTo = 45.0f;
constexpr float kFastFactorStart = 2.0f;
constexpr float kFastFactorEnd = 1.0f;
constexpr float kMinImpactSpeed = 1.0f;

Ball* BallOfCollision(const platform::Collision& collision) {
  platform::GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag("Ball")) return nullptr;
  return other->GetComponent<Ball>();
}
}  // namespace

void BouncePlatform::Describe(platform::TypeBuilder<BouncePlatform>& t) {
  t.Field("animator", &BouncePlatform::animator)
      .Field("gameManagement", &BouncePlatform::gameManagement)
      .Field("trampolineCollider", &BouncePlatform::trampolineCollider);
}

// A speed of 20 leaves at 30. At 35, halfway along the falling range, the factor is 1.5 and the
// ball leaves at 52.5.
float BouncePlatform::ExitSpeed(float s) {
  const float k = s <= kFastFrom ? kSlowFactor
                                 : GameEngineMath::ScaleValueWithSourceClamped(
                                       s, kFastFrom, kFastTo, kFastFactorStart, kFastFactorEnd);
  return k * s;
}

void BouncePlatform::Awake() {
  if (!gameManagement) gameManagement = GameManagement::FindInScene();
}

void BouncePlatform::OnCollisionEnter(const platform::Collision& collision) {
  Ball* ball = BallOfCollision(collision);
  if (!ball || collision.contactCount() == 0) return;
  // Read before registering, which can change the answer. A ball already held keeps its flag, so
  // touching the frame after the spring does not cancel the launch.
  const bool fresh = ball->registeredBouncePlatform.get() != this;
  if (!ball->RegisterBouncePlatform(*this)) return;
  if (fresh) touchedTrampoline_ = false;
  const platform::Collider* spring = trampolineCollider.get();
  bool onSpring = false;
  for (const platform::ContactPoint& p : collision.contacts())
    if (spring && p.thisCollider == spring) onSpring = true;
  if (!onSpring) return;
  touchedTrampoline_ = true;
  // With the floor of 1, even a ball that barely drops in leaves at 1.5.
  speedOnEnter = std::max(kMinImpactSpeed, ball->previousSpeed.Magnitude());
  if (platform::Animator* a = animator.get()) a->SetTrigger("Bounce");
  AudioBox::Play(Sounds::Boing, 1.0f, 1.0f);
}

void BouncePlatform::OnCollisionExit(const platform::Collision& collision) {
  Ball* ball = BallOfCollision(collision);
  if (!ball || ball->registeredBouncePlatform.get() != this) return;
  if (touchedTrampoline_ && ball->rigidBody) {
    const platform::Vector3 v = ball->rigidBody->velocity();
    const float speed = v.Magnitude();
    // Scaling the vector keeps the exit direction. A ball almost at rest has no usable direction,
    // and dividing by its speed would blow up.
    if (speed > 1e-4f) ball->rigidBody->SetVelocity(v * (ExitSpeed(speedOnEnter) / speed));
  }
  touchedTrampoline_ = false;
  ball->UnregisterBouncePlatform(*this);
}

}  // namespace kickabout
