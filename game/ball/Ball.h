#pragma once
// The kicked ball: a rigid sphere moving in the x-y plane (z frozen). Launched by Shoot(angle,
// strength); shapes its bounces by the active ball type (a BallSkin child), brakes when it
// rolls out slowly on ground and reports rest (HasRollOut), drifts with the level's wind unless
// sheltered, floats in water, stops in sand, bursts on "KillBall" contacts or explodes (the
// explodable type), and travels through teleport holes. Answers the controller's lock-check
// rays.
//
// Per frame (Update) it keeps the air sound, the hole transfer, the ground check and the timers;
// per physics step (FixedUpdate) the roll-out drag and the wind; contact rules run in
// OnCollisionEnter. Obstacles call OnEnterWater/FloatInWater/OnExitWater, OnHole, Burst and
// Explode.
#include <string>
#include <vector>

#include "game/ball/BallSkinType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicMaterial.h"

namespace platform {
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
}  // namespace platform

namespace kickabout {

class BallSkin;
class BouncePlatform;
class GameManagement;
class Hole;
class StorageManager;
class Water;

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
  /// Radius of the explosive ball's blast, and how many colliders it reaches at most.
  static constexpr float EXPLOSION_RADIUS = 4.0f;
  static constexpr int MAX_EXPLOSION_COLLIDERS = 10;
  /// Speed a ball flying out of a hole gets: this x (signed by its direction) and y.
  static constexpr float HOLE_EXIT_SPEED_X = 5.0f;
  static constexpr float HOLE_EXIT_SPEED_Y = 30.0f;

  /// Assigned alternately to the collider at every shot preparation.
  platform::PhysicMaterial materialBall1;
  platform::PhysicMaterial materialBall2;
  /// Looping air-rush sound (optional).
  platform::Ref<platform::AudioSource> audioSourceAir;
  platform::Ref<platform::Rigidbody> rigidBody;
  platform::Ref<platform::SphereCollider> sphereCollider;
  /// The last contact was sand.
  bool inSandBunker = false;
  int materialBallChangeCount = 0;
  float kMinSpeedToPlayBounceAudio = 3.0f;
  /// Every ball type; collected from the children (inactive ones too) when empty.
  std::vector<platform::Ref<BallSkin>> skins;
  /// Layers of the ground ray and the lock-check rays (a bit mask).
  int layerMaskLockCheck = 1;
  bool allowRollOut = true;
  bool holeInProgress = false;
  /// Launch velocity factor.
  float gravityCompensation = 0.9075f;
  platform::Ref<GameManagement> gameManagement;
  platform::Ref<StorageManager> storageManager;
  /// Templates of the burst, explosion and sand effects (content; empty for none).
  std::string particleBurstTemplate;
  std::string particleExplodeTemplate;
  std::string particleSandTemplate;
  platform::Ref<platform::ParticleSystem> particleBurst;
  platform::Ref<platform::ParticleSystem> particleExplode;
  platform::Ref<platform::ParticleSystem> particleSand;

  /// Seconds since the kick.
  float flightTime = 0.0f;
  BallState state = BallState::WaitForKick;
  bool isBurst = false;
  bool isInWater = false;
  bool isInGoal = false;
  /// The level's wind, set by the controller.
  int wind = 0;
  /// Flat shadow that follows the ball (optional; the scene's "BallShadow" when not set).
  platform::Ref<platform::Transform> blobShadow;
  /// Contacts since the kick.
  int bounces = 0;
  /// Velocity at the end of the last physics step.
  platform::Vector3 previousSpeed{};
  float initialDrag = 0.0f;
  float initialAngularDrag = 0.05f;
  platform::Ref<BallSkin> activeSkin;
  float timeSlowDownOnRollout = 0.0f;
  float timeAccelerateOnRollout = 0.0f;
  /// Layers that shelter the ball from the wind (a bit mask).
  int windMask = 0;
  /// Ground right below the ball (last frame's check).
  bool hasGround = false;
  /// Seconds the ball has been slower than kSlowVelocity.
  float timeSlow = 0.0f;
  /// Smoothed air-sound values.
  float audioVolume = 0.0f;
  float audioPitch = 1.0f;

  bool isLerping = false;
  platform::Vector3 lerpStart{};
  platform::Vector3 lerpDestination{};
  float lerpTime = 0.0f;
  BallDirection ballDirectionOnHoleExit = BallDirection::Right;
  platform::Ref<Hole> holeExit;

  /// The bounce platform handling the ball from a trampoline contact to its end; cleared at
  /// every shot preparation (ResetBallValues).
  platform::Ref<BouncePlatform> registeredBouncePlatform;

  /// Counts of what the ball did that has no other visible trace; for tools and tests.
  int explosions = 0;
  int waterRingsRequested = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  /// Launch at `angle` degrees (0 right, 90 up) with launch speed strength × gravityCompensation.
  void Shoot(float angle, float strength);
  void ResetOnPosition(platform::Vector3 position);
  void Reset();
  void ActivateSkin(BallSkinType type);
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
  /// Screen point (pixels) of position + offset through the main camera, z = 0.
  platform::Vector3 GetScreenPosition(platform::Vector3 offset) const;
  bool IsOutOfGame() const { return isInGoal || isBurst || isInWater; }
  bool IsExplodable() const;

  BallSkin* GetSkin(BallSkinType type) const;
  bool IsSkinActive(BallSkinType type) const;
  /// The stored ball count of that type (its initial count before anything is stored).
  int GetCountForSkin(BallSkinType type) const;
  bool IsBallSkinUnlimited(BallSkinType type) const;
  void CreditSkin(BallSkinType type, int count);
  void RedeemImmediateSkin(BallSkinType type);
  void RedeemNonImmediateActiveSkin();

  /// The sand effect fades from `start` to `end` over its lifetime, alpha from 1 to 0.5.
  void SetColorForSandParticle(platform::Color start, platform::Color end);
  /// Called by water volumes: entering at surface height `waterLevel`, each physics step while
  /// inside, and when leaving.
  void OnEnterWater(float waterLevel);
  void FloatInWater(float waterLevel);
  void FloatInWater(const Water& water);
  void OnExitWater();
  void OnHole(Hole& hole);
  void Burst();
  void Explode();
  void EnableAirSound(bool enable);
  /// A bounce platform asks to handle the ball: true when none or that same one handles it.
  bool RegisterBouncePlatform(BouncePlatform& platform);
  /// Ends the handling by `platform` (nothing when another one handles the ball).
  void UnregisterBouncePlatform(const BouncePlatform& platform);

  /// Skin values that shape the flight, from the active skin (the standard values without one).
  float velocityFactorXOnFirstBounce() const;
  float velocityFactorYOnFirstBounce() const;
  float velocityFactorYOnFurtherBounces() const;
  float rollOutFactor() const;
  float windResilenceFactor() const;
  bool boostJumpY() const;
  float predictionTimeStep() const;

  static void Describe(platform::TypeBuilder<Ball>& t);

 private:
  void EndHoleTransfer();
  void UpdateAirSound();
  bool AudioEnabled() const;
  void PlaySound(const char* clip, float volume, float pitch);
  platform::ParticleSystem* MakeEffect(const std::string& templateName);
  void PlayEffect(platform::ParticleSystem* effect, bool colouredBySkin);
  void ShowShadow(bool show);
  void ShowActiveSkin(bool show);
};

}  // namespace kickabout
