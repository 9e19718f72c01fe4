#include "game/ball/Ball.h"

#include <cmath>

#include "game/course/Hole.h"
#include "game/flow/GameManagement.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace kickabout {

using platform::Mathf;
using platform::Physics;
using platform::QueryTriggerInteraction;
using platform::RigidbodyConstraints;
using platform::Vector3;

namespace {
constexpr float kRollOutSandFactor = 10.0f;
constexpr float kLaunchSpin = 1500.0f;
constexpr float kWindForceFactor = 0.25f;
constexpr float kHoleExitSpeedX = 5.0f;
constexpr float kHoleExitSpeedY = 30.0f;
constexpr float kHoleRearmTime = 0.1f;
}  // namespace

void Ball::Describe(platform::TypeBuilder<Ball>& t) {
  t.Field("rigidBody", &Ball::rigidBody)
      .Field("sphereCollider", &Ball::sphereCollider)
      .Field("layerMaskLockCheck", &Ball::layerMaskLockCheck)
      .Field("windMask", &Ball::windMask)
      .Field("gravityCompensation", &Ball::gravityCompensation)
      .Field("velocityFactorXOnFirstBounce", &Ball::velocityFactorXOnFirstBounce)
      .Field("velocityFactorYOnFirstBounce", &Ball::velocityFactorYOnFirstBounce)
      .Field("velocityFactorYOnFurtherBounces", &Ball::velocityFactorYOnFurtherBounces)
      .Field("rollOutFactor", &Ball::rollOutFactor)
      .Field("windResilenceFactor", &Ball::windResilenceFactor)
      .Method("Burst", &Ball::Burst);
}

void Ball::Awake() {
  if (!rigidBody) rigidBody = GetComponent<platform::Rigidbody>();
  if (!sphereCollider) sphereCollider = GetComponent<platform::SphereCollider>();
  gameManagement = GameManagement::FindInScene();
  if (!rigidBody || !sphereCollider) {
    platform::Log::Error("Ball: '" + name() + "' needs a Rigidbody and a SphereCollider");
    return;
  }
  initialDrag = rigidBody->drag;
  initialAngularDrag = rigidBody->angularDrag;
  state = BallState::WaitForKick;
  Reset();
}

float Ball::radius() const {
  return sphereCollider ? sphereCollider->radius * transform().lossyScale().x : 0.5f;
}
float Ball::diameter() const { return 2.0f * radius(); }
float Ball::GetSpeed() const { return rigidBody ? rigidBody->speed() : 0.0f; }

Vector3 Ball::GetBottomPosition() const {
  Vector3 p = transform().position();
  p.y -= radius();
  return p;
}

void Ball::Reset() {
  if (!rigidBody) return;
  rigidBody->drag = 0.0f;
  rigidBody->SetVelocity(Vector3::zero());
  rigidBody->SetAngularVelocity(Vector3::zero());
  rigidBody->angularDrag = initialAngularDrag;
  isInGoal = isBurst = isInWater = false;
  state = BallState::WaitForKick;
}

void Ball::ResetOnPosition(Vector3 position) {
  if (isLerping) EndHoleTransfer();
  transform().SetPosition(position);
  Reset();
}

void Ball::ResetBallValues() {
  isBurst = isInWater = holeInProgress = false;
  allowRollOut = true;
  if (rigidBody) {
    rigidBody->SetAngularVelocity(Vector3::zero());
    rigidBody->drag = initialDrag;
    rigidBody->angularDrag = initialAngularDrag;
  }
  state = BallState::WaitForKick;
  timeSlow = 0.0f;
  isLerping = false;
}

void Ball::Freeze(bool freeze) {
  if (!rigidBody) return;
  rigidBody->constraints =
      freeze ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::FreezePositionZ;
  if (freeze) {
    rigidBody->SetVelocity(Vector3::zero());
    rigidBody->SetAngularVelocity(Vector3::zero());
  }
}

void Ball::Shoot(float angle, float strength) {
  if (!rigidBody) return;
  Reset();
  Freeze(false);
  const float a = angle * Mathf::Deg2Rad;
  const Vector3 dir{std::cos(a), std::sin(a), 0};
  rigidBody->SetVelocity(dir * (strength * gravityCompensation));
  rigidBody->SetAngularVelocity({0, 0, -kLaunchSpin * dir.x});
  flightTime = 0.0f;
  state = BallState::Flying;
  bounces = 0;
}

bool Ball::HasRollOut() const {
  if (!allowRollOut || holeInProgress || state != BallState::Flying) return false;
  if (!hasGround && timeSlow <= kMinRollOutTime) return false;
  return GetSpeed() < (isInWater ? REST_SPEED_IN_WATER : REST_SPEED);
}

float Ball::RayHits(BallLock lockDirection, float heightOffset, bool& hits) const {
  platform::RaycastHit hit;
  const Vector3 origin = transform().position() + Vector3{0, heightOffset, 0};
  const Vector3 dir = lockDirection == BallLock::Left ? Vector3::left() : Vector3::right();
  hits = Physics::Raycast(origin, dir, hit, lockFreeDistance,
                          static_cast<uint32_t>(layerMaskLockCheck), QueryTriggerInteraction::Ignore);
  return hits ? hit.distance : 0.0f;
}

void Ball::Update() {
  if (state != BallState::Flying) return;
  const float dt = platform::Time::deltaTime();
  if (isLerping) {
    lerpTime = std::min(lerpTime + dt / HOLE_TRANSFER_TIME, 1.0f);
    transform().SetPosition(Vector3::LerpUnclamped(lerpStart, lerpDestination, lerpTime));
    if (lerpTime >= 1.0f) EndHoleTransfer();
    return;
  }
  hasGround = Physics::Raycast(transform().position(), Vector3::down(), radius() + 0.1f,
                               static_cast<uint32_t>(layerMaskLockCheck),
                               QueryTriggerInteraction::Ignore);
  flightTime += dt;
  if (GetSpeed() < kSlowVelocity)
    timeSlow += dt;
  else
    timeSlow = 0.0f;
}

void Ball::FixedUpdate() {
  if (!rigidBody) return;
  const float dt = platform::Time::fixedDeltaTime();
  if (state == BallState::Flying) {
    if (allowRollOut && !holeInProgress && GetSpeed() < kSlowVelocity && hasGround && timeSlow > 0.1f)
      rigidBody->drag += dt * (inSandBunker ? kRollOutSandFactor : rollOutFactor);
    else
      rigidBody->drag = initialDrag;
  }
  if (wind != 0 && !isInWater && state == BallState::Flying && !holeInProgress) {
    platform::Collider* shelter[1] = {nullptr};
    const int n = windMask == 0 ? 0
                                : Physics::OverlapSphere(transform().position(), radius() + 0.1f,
                                                         shelter, static_cast<uint32_t>(windMask));
    if (n == 0)
      rigidBody->AddForce({static_cast<float>(wind) * kWindForceFactor * windResilenceFactor, 0, 0});
  }
  previousSpeed = rigidBody->velocity();
}

void Ball::OnCollisionEnter(const platform::Collision& collision) {
  platform::GameObject* other = collision.gameObject();
  platform::Rigidbody* otherBody = collision.rigidbody();
  allowRollOut = !(otherBody && otherBody->gameObject().CompareTag("NonStop"));
  inSandBunker = other && other->CompareTag("SandBunker");
  if (state != BallState::Flying || !rigidBody) return;
  if (collision.collider() && collision.collider()->gameObject().CompareTag("KillBall")) {
    Burst();
    return;
  }
  if (flightTime <= MIN_BOUNCE_FLIGHT_TIME) return;
  if (!isLerping) ++bounces;
  Vector3 v = rigidBody->velocity();
  if (inSandBunker) {
    v = {v.x * 0.005f, -0.1f, v.z};
  } else if (bounces == 1) {
    v = {v.x * velocityFactorXOnFirstBounce, v.y * velocityFactorYOnFirstBounce, v.z};
  } else {
    v.y *= velocityFactorYOnFurtherBounces;
  }
  rigidBody->SetVelocity(v);
}

void Ball::OnEnterWater(float /*waterLevel*/) {
  isInWater = true;
  if (rigidBody) {
    Vector3 v = rigidBody->velocity();
    rigidBody->SetVelocity({v.x * 0.1f, v.y, v.z});
    rigidBody->SetAngularVelocity(rigidBody->angularVelocity() * 0.75f);
    rigidBody->angularDrag = 0.75f;
  }
  allowRollOut = true;
}

void Ball::OnExitWater() {
  isInWater = false;
  if (rigidBody) rigidBody->angularDrag = initialAngularDrag;
}

void Ball::OnHole(Hole& hole) {
  Hole* exit = hole.counterPart.get();
  if (!exit || isLerping || !rigidBody) return;
  ballDirectionOnHoleExit =
      rigidBody->velocity().x >= 0.0f ? BallDirection::Right : BallDirection::Left;
  if (sphereCollider) sphereCollider->SetEnabled(false);
  rigidBody->isKinematic = true;
  rigidBody->SetVelocity(Vector3::zero());
  holeInProgress = true;
  isLerping = true;
  lerpStart = transform().position();
  lerpDestination = exit->GetExitPosition();
  lerpTime = 0.0f;
  holeExit = exit;
  exit->DisableCollision();
}

void Ball::EndHoleTransfer() {
  isLerping = false;
  holeInProgress = false;
  if (sphereCollider) sphereCollider->SetEnabled(true);
  if (rigidBody) {
    rigidBody->isKinematic = false;
    const float vx = ballDirectionOnHoleExit == BallDirection::Right ? kHoleExitSpeedX : -kHoleExitSpeedX;
    rigidBody->SetVelocity({vx, kHoleExitSpeedY, 0});
  }
  if (Hole* exit = holeExit.get()) exit->InvokeEnableCollision(kHoleRearmTime);
}

void Ball::Burst() {
  if (gameManagement) gameManagement->OnBallBurst();
  Freeze(true);
  isBurst = true;
}

}  // namespace kickabout
