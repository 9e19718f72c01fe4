#pragma once
// The kicked ball: a rigid sphere moving in the x-y plane (z frozen). Launched by Shoot(angle,
// strength); damps its first bounce, brakes when it rolls out slowly on ground and reports rest
// (HasRollOut), drifts with the level's wind, bursts on "KillBall" contacts, and travels
// through teleport holes. Answers the controller's lock-check rays.
//
// Per-type values (bounce factors, roll-out, wind resilience) are fields here; ball types that
// change them come with the ball-type selection.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class Rigidbody;
class SphereCollider;
}  // namespace platform

namespace kickabout {

class GameManagement;
class Hole;

class Ball : public platform::Component {
  KB_COMPONENT(Ball, platform::Component)

 public:
  enum class BallState { WaitForKick = 0, Flying = 1 };
  enum class BallLock { Left = 0, Right = 1 };
  enum class BallDirection { Left = 0, Right = 1 };

  static constexpr float lockFreeDistance = 1.6f;
  static constexpr float kMinRollOutTime = 0.5f;
  static constexpr float kSlowVelocity = 3.0f;
  /// Rest speed on ground and in water.
  static constexpr float REST_SPEED = 0.05f;
  static constexpr float REST_SPEED_IN_WATER = 0.15f;
  /// Seconds of flight before contacts count as bounces (the kicker's foot, the tee).
  static constexpr float MIN_BOUNCE_FLIGHT_TIME = 0.05f;
  static constexpr float HOLE_TRANSFER_TIME = 1.0f;

  platform::Ref<platform::Rigidbody> rigidBody;
  platform::Ref<platform::SphereCollider> sphereCollider;
  /// Layers of the ground ray and the lock-check rays (a bit mask).
  int layerMaskLockCheck = 1;
  /// Layers that shelter the ball from the wind (a bit mask).
  int windMask = 0;
  bool allowRollOut = true;
  bool holeInProgress = false;
  /// Launch velocity factor.
  float gravityCompensation = 0.9075f;
  platform::Ref<GameManagement> gameManagement;

  float flightTime = 0.0f;
  BallState state = BallState::WaitForKick;
  bool isBurst = false;
  bool isInWater = false;
  bool isInGoal = false;
  bool inSandBunker = false;
  int wind = 0;
  int bounces = 0;
  platform::Vector3 previousSpeed{};
  float initialDrag = 0.0f;
  float initialAngularDrag = 0.05f;
  bool hasGround = false;
  float timeSlow = 0.0f;

  bool isLerping = false;
  platform::Vector3 lerpStart{};
  platform::Vector3 lerpDestination{};
  float lerpTime = 0.0f;
  BallDirection ballDirectionOnHoleExit = BallDirection::Right;
  platform::Ref<Hole> holeExit;

  // Values of the standard ball type.
  float velocityFactorXOnFirstBounce = 0.4f;
  float velocityFactorYOnFirstBounce = 1.0f;
  float velocityFactorYOnFurtherBounces = 1.0f;
  float rollOutFactor = 1.5f;
  float windResilenceFactor = 1.0f;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  void Shoot(float angle, float strength);
  void ResetOnPosition(platform::Vector3 position);
  void Reset();
  void ResetBallValues();
  /// true: all motion frozen; false: only the z position.
  void Freeze(bool freeze);
  /// The shot has come to rest.
  bool HasRollOut() const;
  /// Distance of a lock-check hit beside the ball (0 and hits = false when free).
  float RayHits(BallLock lockDirection, float heightOffset, bool& hits) const;
  float diameter() const;
  float radius() const;
  float GetSpeed() const;
  platform::Vector3 GetBottomPosition() const;
  bool IsOutOfGame() const { return isInGoal || isBurst || isInWater; }
  void SetColorForSandParticle(platform::Color /*start*/, platform::Color /*end*/) {}
  void OnEnterWater(float waterLevel);
  void OnExitWater();
  void OnHole(Hole& hole);
  void Burst();

  static void Describe(platform::TypeBuilder<Ball>& t);

 private:
  void EndHoleTransfer();
};

}  // namespace kickabout
