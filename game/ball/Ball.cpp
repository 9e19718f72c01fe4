/*
 * Carries one ball through a shot: it waits for a kick, flies under the physics engine, and is
 * either reset for the next shot or ended by Burst or Explode. Awake gathers the body, collider,
 * skins and effects, and ActivateSkin picks the skin whose factors shape bounces, braking and
 * wind. Shoot starts the flight; Update then measures ground contact and slow time, which
 * FixedUpdate uses for braking and HasRollOut for deciding that the ball has come to rest.
 * FixedUpdate also keeps the velocity before a contact in previousSpeed, for OnCollisionEnter to
 * read. A hole transfer suspends this: OnHole takes the body out of the physics, Update moves it,
 * and EndHoleTransfer gives it back.
 */
#include "game/ball/Ball.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/ball/BallSkin.h"
#include "game/course/Hole.h"
#include "game/flow/GameManagement.h"
#include "game/obstacles/BouncePlatform.h"
#include "game/obstacles/Explodable.h"
#include "game/obstacles/Water.h"
#include "game/obstacles/WaterRings.h"
#include "game/progress/StorageManager.h"
#include "game/sound/AudioBox.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/camera/GameCamera.h"
#include "util/GameEngineMath.h"

namespace kickabout {

using platform::Mathf;
using platform::Physics;
using platform::QueryTriggerInteraction;
using platform::RigidbodyConstraints;
using platform::Vector3;

namespace {
// Drag added per second of braking in sand, in place of the skin's roll-out factor: a 0.02 s step
// adds 0.2.
constexpr float kRollOutSandFactor = 10.0f;
constexpr float kRollOutBrakeDelay = 0.1f;  // seconds slow before the braking starts
constexpr float kLaunchSpin = 1500.0f;      // rad/s asked for; the body's spin limit applies
// Force per unit of wind before the skin's factor: wind 4 gives a force of 1.
constexpr float kWindForceFactor = 0.25f;
// How far beyond the ball's surface a collider in windMask still shelters it from the wind.
constexpr float kWindShelterMargin = 0.1f;
constexpr float kGroundRayMargin = 0.1f;
// Seconds the exit hole stays disabled after the ball comes out, so that it is not taken in again
// at once.
constexpr float kHoleRearmTime = 0.1f;
// Share of the horizontal speed left after landing in sand: 10 becomes 0.05.
constexpr float kSandSpeedFactorX = 0.005f;
constexpr float kSandSpeedY = -0.1f;
// Factors for a slow first bounce of a boosting skin, by whether the ball was rising or not just
// before the contact; they fade to 1 at kBoostFadeSpeed.
constexpr float kBoostUpward = 4.0f;
constexpr float kBoostDownward = 1.25f;
constexpr float kBoostFadeSpeed = 20.0f;

// Standard ball values, used when a ball has no skin.
constexpr float kStandardFactorXFirst = 0.4f;
constexpr float kStandardRollOut = 1.5f;
constexpr float kStandardPredictionStep = 0.025f;
/// The scene object used as the shadow when none is set.
constexpr const char* kBlobShadowName = "BallShadow";

float Map(float v, float inMin, float inMax, float outMin, float outMax) {
  return GameEngineMath::ScaleValueWithSourceClamped(v, inMin, inMax, outMin, outMax);
}
}  // namespace

void Ball::Describe(platform::TypeBuilder<Ball>& t) {
  t.Field("materialBall1", &Ball::materialBall1)
      .Field("materialBall2", &Ball::materialBall2)
      .Field("audioSourceAir", &Ball::audioSourceAir)
      .Field("rigidBody", &Ball::rigidBody)
      .Field("sphereCollider", &Ball::sphereCollider)
      .Field("kMinSpeedToPlayBounceAudio", &Ball::kMinSpeedToPlayBounceAudio)
      .Field("skins", &Ball::skins)
      .Field("layerMaskLockCheck", &Ball::layerMaskLockCheck)
      .Field("windMask", &Ball::windMask)
      .Field("gravityCompensation", &Ball::gravityCompensation)
      .Field("particleBurstTemplate", &Ball::particleBurstTemplate)
      .Field("particleExplodeTemplate", &Ball::particleExplodeTemplate)
      .Field("particleSandTemplate", &Ball::particleSandTemplate)
      .Field("blobShadow", &Ball::blobShadow)
      .Method("Burst", &Ball::Burst)
      .Method("Explode", &Ball::Explode);
}

// ---------------------------------------------------------------- creation

void Ball::Awake() {
  // References that are already set are kept; only the empty ones are looked up.
  if (!rigidBody) rigidBody = GetComponent<platform::Rigidbody>();
  if (!sphereCollider) sphereCollider = GetComponent<platform::SphereCollider>();
  gameManagement = GameManagement::FindInScene();
  if (!storageManager) storageManager = platform::FindObjectOfType<StorageManager>(true);
  if (!blobShadow)
    if (platform::GameObject* shadow = platform::Runtime::Current().Find(kBlobShadowName, true))
      blobShadow = &shadow->transform();
  // Without both parts Awake ends here, before effects, drag values and skin are set up. That is
  // why the methods below test rigidBody and sphereCollider again.
  if (!rigidBody || !sphereCollider) {
    platform::Log::Error("Ball: '" + name() + "' needs a Rigidbody and a SphereCollider");
    return;
  }
  // Without content materials the collider's own material is used for both.
  if (materialBall1.name.empty() && materialBall2.name.empty())
    materialBall1 = materialBall2 = sphereCollider->material;
  if (skins.empty())
    for (BallSkin* s : gameObject().GetComponentsInChildren<BallSkin>(true)) skins.emplace_back(s);
  particleBurst = MakeEffect(particleBurstTemplate);
  particleExplode = MakeEffect(particleExplodeTemplate);
  particleSand = MakeEffect(particleSandTemplate);
  // Must be read before ActivateSkin, because ResetBallValues, which it calls, writes these two
  // values back to the body.
  initialDrag = rigidBody->drag;
  initialAngularDrag = rigidBody->angularDrag;
  ActivateSkin(BallSkinType::Standard);
  state = BallState::WaitForKick;
  Reset();
}

void Ball::Start() {
  // Skins are switched on and off through their objects; the inactive ones wake only now.
  if (!activeSkin) ActivateSkin(BallSkinType::Standard);
}

// Creates one instance of an effect and leaves it switched off for PlayEffect to reuse. An empty
// name silently means no effect; an unknown template logs a warning and also gives null, which
// PlayEffect accepts.
platform::ParticleSystem* Ball::MakeEffect(const std::string& templateName) {
  if (templateName.empty()) return nullptr;
  platform::Runtime& runtime = platform::Runtime::Current();
  if (!runtime.TemplateExists(templateName)) {
    platform::Log::Warning("Ball: no effect template \"" + templateName + "\"");
    return nullptr;
  }
  platform::GameObject* go = runtime.Instantiate(templateName);
  if (!go) return nullptr;
  platform::ParticleSystem* ps = go->GetComponentInChildren<platform::ParticleSystem>(true);
  go->SetActive(false);
  if (!ps)
    platform::Log::Warning("Ball: effect template \"" + templateName + "\" has no ParticleSystem");
  return ps;
}

// ---------------------------------------------------------------- queries

float Ball::radius() const {
  // Takes only the x scale, so the ball must be scaled evenly: collider radius 0.5 at scale 0.6
  // gives 0.3. Without a collider it is 0.5.
  return sphereCollider ? sphereCollider->radius * transform().lossyScale().x : 0.5f;
}
float Ball::diameter() const { return 2.0f * radius(); }
float Ball::GetSpeed() const { return rigidBody ? rigidBody->speed() : 0.0f; }

Vector3 Ball::GetBottomPosition() const {
  Vector3 p = transform().position();
  p.y -= radius();
  return p;
}

// Depth is dropped, so z is 0; without a main camera the result is the zero vector.
Vector3 Ball::GetScreenPosition(Vector3 offset) const {
  platform::Camera* camera = platform::Camera::main();
  Vector3 p = camera ? camera->WorldToScreenPoint(transform().position() + offset) : Vector3{};
  p.z = 0;
  return p;
}

bool Ball::IsExplodable() const { return activeSkin && activeSkin->explodable; }

// Like the accessors below, this reads the active skin on each call, so a skin change applies at
// once, and falls back to a standard value when there is no skin.
float Ball::velocityFactorXOnFirstBounce() const {
  return activeSkin ? activeSkin->velocityFactorXOnFirstBounce : kStandardFactorXFirst;
}
float Ball::velocityFactorYOnFirstBounce() const {
  return activeSkin ? activeSkin->velocityFactorYOnFirstBounce : 1.0f;
}
float Ball::velocityFactorYOnFurtherBounces() const {
  return activeSkin ? activeSkin->velocityFactorYOnFurtherBounces : 1.0f;
}
float Ball::rollOutFactor() const {
  return activeSkin ? activeSkin->rollOutFactor : kStandardRollOut;
}
// Multiplies the wind force, so a larger value means a stronger push, not more resistance.
float Ball::windResilenceFactor() const {
  return activeSkin ? activeSkin->windResilenceFactor : 1.0f;
}
bool Ball::boostJumpY() const { return activeSkin && activeSkin->boostJumpY; }
float Ball::predictionTimeStep() const {
  return activeSkin ? activeSkin->predictionTimeStep : kStandardPredictionStep;
}

// True once a flying ball counts as at rest. Off the ground, low speed must have lasted longer
// than kMinRollOutTime, because a steep shot is also slow for a moment at the top of its arc.
// Water has its own speed limit, and a last contact with a "NonStop" body rules rest out.
bool Ball::HasRollOut() const {
  if (!allowRollOut || holeInProgress || state != BallState::Flying) return false;
  if (!hasGround && timeSlow <= kMinRollOutTime) return false;
  return GetSpeed() < (isInWater ? REST_SPEED_IN_WATER : REST_SPEED);
}

// Looks sideways for an obstacle within lockFreeDistance. The distance is measured from the ball's
// centre, not its surface; 0 comes with hits set to false, so test hits first. A direction other
// than Left looks right.
float Ball::RayHits(BallLock lockDirection, float heightOffset, bool& hits) const {
  platform::RaycastHit hit;
  const Vector3 origin = transform().position() + Vector3{0, heightOffset, 0};
  const Vector3 dir = lockDirection == BallLock::Left ? Vector3::left() : Vector3::right();
  hits =
      Physics::Raycast(origin, dir, hit, lockFreeDistance,
                       static_cast<uint32_t>(layerMaskLockCheck), QueryTriggerInteraction::Ignore);
  return hits ? hit.distance : 0.0f;
}

// ---------------------------------------------------------------- skins and counts

BallSkin* Ball::GetSkin(BallSkinType type) const {
  // The first match wins, so a second skin of the same type is not reached.
  for (const auto& s : skins)
    if (s && s->ballSkinType == type) return s.get();
  return nullptr;
}

bool Ball::IsSkinActive(BallSkinType type) const {
  return activeSkin && activeSkin->ballSkinType == type;
}

int Ball::GetCountForSkin(BallSkinType type) const {
  const BallSkin* s = GetSkin(type);
  return s ? StorageManager::GetBallCount(*s) : 0;
}

bool Ball::IsBallSkinUnlimited(BallSkinType type) const {
  const BallSkin* s = GetSkin(type);
  return s && s->unlimited;
}

// Unlimited skins keep no count, so crediting them does nothing.
void Ball::CreditSkin(BallSkinType type, int count) {
  const BallSkin* s = GetSkin(type);
  if (s && !s->unlimited) StorageManager::CreditBall(*s, count);
}

// Redeems only skins marked immediateRedeem, while RedeemNonImmediateActiveSkin takes only the
// others. A limited skin therefore passes exactly one of the two tests and is not charged by both.
void Ball::RedeemImmediateSkin(BallSkinType type) {
  const BallSkin* s = GetSkin(type);
  if (s && s->immediateRedeem && !s->unlimited) StorageManager::RedeemBall(*s);
}

void Ball::RedeemNonImmediateActiveSkin() {
  const BallSkin* s = activeSkin.get();
  if (s && !s->immediateRedeem && !s->unlimited) StorageManager::RedeemBall(*s);
}

// An unknown type falls back to the standard skin. If that is absent too, activeSkin becomes null
// and the accessors give the standard values. Changing the skin also returns the ball to
// WaitForKick.
void Ball::ActivateSkin(BallSkinType type) {
  BallSkin* chosen = GetSkin(type);
  if (!chosen && type != BallSkinType::Standard) {
    platform::Log::Warning("Ball: no ball type " + std::to_string(static_cast<int>(type)) +
                           "; the standard ball is used");
    chosen = GetSkin(BallSkinType::Standard);
  }
  for (const auto& s : skins)
    if (s) s->Show(s.get() == chosen);
  // Set before ResetBallValues, which reads the new skin's rotation need and makes it visible.
  activeSkin = chosen;
  ResetBallValues();
}

// Leaves activeSkin as it is, so the skin's factors still apply while the ball is hidden, as
// during a hole transfer.
void Ball::ShowActiveSkin(bool show) {
  if (BallSkin* s = activeSkin.get()) s->SetVisible(show);
}

// ---------------------------------------------------------------- shot cycle

void Ball::Reset() {
  // Stops the ball and makes it wait for a kick. The body's constraints are left alone, so a ball
  // frozen by Burst stays frozen until Shoot releases it.
  if (!rigidBody) return;
  // Zero holds only until the first FixedUpdate of the next flight, which puts initialDrag back.
  rigidBody->drag = 0.0f;
  rigidBody->SetVelocity(Vector3::zero());
  rigidBody->SetAngularVelocity(Vector3::zero());
  rigidBody->angularDrag = initialAngularDrag;
  isInGoal = isBurst = isInWater = false;
  state = BallState::WaitForKick;
  ShowShadow(true);
}

void Ball::ResetOnPosition(Vector3 position) {
  // An unfinished transfer is ended first, so that collider, body and skin are restored. The exit
  // speed it gives is cleared again by Reset below.
  if (isLerping) EndHoleTransfer();
  if (BallSkin* s = activeSkin.get()) {
    if (s->trailRenderer) s->EnableTrail(false);
  }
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
  // Done after the spin is cleared, so the ball keeps this rotation until the shot.
  if (activeSkin && activeSkin->needsZeroRotationForShot)
    transform().SetRotation(platform::Quaternion::identity());
  timeSlow = 0.0f;
  timeSlowDownOnRollout = timeAccelerateOnRollout = 0.0f;
  isLerping = false;
  registeredBouncePlatform.Reset();
  ShowActiveSkin(true);
  // Alternating between two materials makes the physics start every shot with fresh contacts.
  const bool wasOdd = (materialBallChangeCount % 2) != 0;
  // The choice uses the count before it is raised: an even count selects materialBall2, an odd one
  // materialBall1.
  ++materialBallChangeCount;
  if (sphereCollider) sphereCollider->material = wasOdd ? materialBall1 : materialBall2;
}

// Even a released ball stays locked in z, which keeps play in the x-y plane; rotation is free.
void Ball::Freeze(bool freeze) {
  if (!rigidBody) return;
  rigidBody->constraints =
      freeze ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::FreezePositionZ;
  if (freeze) {
    rigidBody->SetVelocity(Vector3::zero());
    rigidBody->SetAngularVelocity(Vector3::zero());
  }
}

// The angle is in degrees from the positive x axis towards positive y: 45 with strength 10 gives
// about (7.07, 7.07) before gravityCompensation.
void Ball::Shoot(float angle, float strength) {
  if (!rigidBody) return;
  // Has to come first, because it clears the velocities and sets WaitForKick, which would undo the
  // launch below.
  Reset();
  EnableAirSound(true);
  Freeze(false);
  const float a = angle * Mathf::Deg2Rad;
  const Vector3 dir{std::cos(a), std::sin(a), 0};
  rigidBody->SetVelocity(dir * (strength * gravityCompensation));
  // The spin follows the horizontal direction: a shot to the right turns clockwise, one to the
  // left the other way, and one straight up hardly at all.
  rigidBody->SetAngularVelocity({0, 0, -kLaunchSpin * dir.x});
  flightTime = 0.0f;
  state = BallState::Flying;
  bounces = 0;
  if (BallSkin* s = activeSkin.get(); s && s->trailRenderer) s->EnableTrail(true, true);
}

// ---------------------------------------------------------------- frame and step

void Ball::Update() {
  UpdateAirSound();
  const float dt = platform::Time::deltaTime();
  if (state == BallState::Flying) {
    // During a transfer the position is set by hand, and flight time, slow time and ground contact
    // are not updated.
    if (isLerping) {
      // A fraction from 0 to 1, not seconds. The cap is needed because LerpUnclamped would
      // otherwise carry the ball past the exit.
      lerpTime = std::min(lerpTime + dt / HOLE_TRANSFER_TIME, 1.0f);
      transform().SetPosition(Vector3::LerpUnclamped(lerpStart, lerpDestination, lerpTime));
      if (lerpTime >= 1.0f) EndHoleTransfer();
    } else {
      // The ray starts at the centre, so it needs the radius plus a small margin to reach the
      // ground under a resting ball.
      hasGround = Physics::Raycast(
          transform().position(), Vector3::down(), radius() + kGroundRayMargin,
          static_cast<uint32_t>(layerMaskLockCheck), QueryTriggerInteraction::Ignore);
      flightTime += dt;
      // Counts unbroken slow time only: a single frame at or above kSlowVelocity starts it again
      // from 0.
      if (GetSpeed() < kSlowVelocity)
        timeSlow += dt;
      else
        timeSlow = 0.0f;
    }
  }
  // Finished effects are switched off in every state, since burst and explosion particles outlive
  // the ball.
  for (platform::ParticleSystem* ps :
       {particleBurst.get(), particleExplode.get(), particleSand.get()})
    if (ps && ps->gameObject().activeSelf() && !ps->isAlive()) ps->gameObject().SetActive(false);
}

// Copies the position after Update has moved the ball, and leaves out the rotation so the shadow
// does not roll with it.
void Ball::LateUpdate() {
  if (platform::Transform* shadow = blobShadow.get()) shadow->SetPosition(transform().position());
}

void Ball::FixedUpdate() {
  if (!rigidBody) return;
  const float dt = platform::Time::fixedDeltaTime();
  if (state == BallState::Flying) {
    // Drag builds up step by step while the ball rolls slowly: with factor 1.5 and a step of 0.02
    // s it rises by 0.03 each step, or 1.5 in a second. As soon as a condition fails it drops back
    // to initialDrag.
    if (allowRollOut && !holeInProgress && GetSpeed() < kSlowVelocity && hasGround &&
        timeSlow > kRollOutBrakeDelay)
      rigidBody->drag += dt * (inSandBunker ? kRollOutSandFactor : rollOutFactor());
    else
      rigidBody->drag = initialDrag;
  }
  if (wind != 0 && !isInWater && state == BallState::Flying && !holeInProgress) {
    // One slot is enough, as the only question is whether there is a shelter at all. A windMask of
    // 0 means nothing shelters the ball.
    std::array<platform::Collider*, 1> shelter{nullptr};
    const int n = windMask == 0 ? 0
                                : Physics::OverlapSphere(transform().position(),
                                                         radius() + kWindShelterMargin, shelter,
                                                         static_cast<uint32_t>(windMask));
    // The sign of the wind gives the direction: negative pushes to the left.
    if (n == 0)
      rigidBody->AddForce(
          {static_cast<float>(wind) * kWindForceFactor * windResilenceFactor(), 0, 0});
  }
  // Stored last. A contact changes the body's velocity, so OnCollisionEnter needs this copy to
  // know how the ball arrived.
  previousSpeed = rigidBody->velocity();
}

// ---------------------------------------------------------------- contacts

void Ball::OnCollisionEnter(const platform::Collision& collision) {
  platform::GameObject* other = collision.gameObject();
  platform::Rigidbody* otherBody = collision.rigidbody();
  // Both flags describe the latest contact only, so touching an ordinary surface after a "NonStop"
  // body allows roll-out again.
  allowRollOut = !(otherBody && otherBody->gameObject().CompareTag("NonStop"));
  inSandBunker = other && other->CompareTag("SandBunker");
  if (inSandBunker) PlayEffect(particleSand.get(), false);
  // Contacts before the kick still set the flags and play the sand effect, but do not change the
  // speed or make a bounce sound.
  if (state != BallState::Flying || !rigidBody) return;
  platform::Collider* otherCollider = collision.collider();
  // Tested before the flight time, so such a collider also ends a ball that has only just been
  // kicked.
  if (otherCollider && otherCollider->gameObject().CompareTag("KillBall")) {
    Burst();
    return;
  }
  // Contacts right after the kick, such as with the ground the ball leaves, neither count as
  // bounces nor set off an explosive skin.
  if (flightTime > MIN_BOUNCE_FLIGHT_TIME) {
    if (IsExplodable() && otherCollider && !otherCollider->isTrigger) {
      Explode();
      return;
    }
    if (!isLerping) ++bounces;
    Vector3 v = rigidBody->velocity();
    // Sand overrides the bounce factors whatever the bounce number: the ball nearly stops and is
    // pressed lightly down.
    if (inSandBunker) {
      v = {v.x * kSandSpeedFactorX, kSandSpeedY, v.z};
    } else if (bounces == 1) {
      if (activeSkin && activeSkin->clipFirstBounce)
        if (AudioBox* box = AudioBox::Find()) box->PlayClip(activeSkin->clipFirstBounce, 1.0f, 1.0f);
      float b = 1.0f;
      if (boostJumpY()) {
        // The direction comes from previousSpeed, because v is already the speed after the
        // contact. For a falling ball that leaves at 10, halfway to kBoostFadeSpeed, the factor is
        // 1.125; from 4 for a rising one it would be 2.5.
        const float h = previousSpeed.y > 0.0f ? kBoostUpward : kBoostDownward;
        b = Map(std::abs(v.y), 0.0f, kBoostFadeSpeed, h, 1.0f);
      }
      v = {v.x * velocityFactorXOnFirstBounce(), v.y * b * velocityFactorYOnFirstBounce(), v.z};
    } else {
      v.y *= velocityFactorYOnFurtherBounces();
    }
    rigidBody->SetVelocity(v);
  }
  if (!isLerping) {
    // The larger of the two speeds is used, so one low reading does not mute a hard hit. The level
    // grows with it: 3 gives 0.01, 14 gives 0.255 and 25 gives 0.5.
    const float s = std::max(collision.relativeVelocity().Magnitude(), previousSpeed.Magnitude());
    if (s > kMinSpeedToPlayBounceAudio && !IsOutOfGame())
      PlaySound(inSandBunker ? "sand" : "bounce", Map(s, 3.0f, 25.0f, 0.01f, 0.5f), 1.0f);
  }
}

// ---------------------------------------------------------------- water

void Ball::OnEnterWater(float waterLevel) {
  // Entry keeps the fall speed but only a tenth of the horizontal speed, so 8 becomes 0.8. The
  // higher angular drag lasts until OnExitWater or Reset.
  isInWater = true;
  if (rigidBody) {
    const Vector3 v = rigidBody->velocity();
    rigidBody->SetVelocity({v.x * 0.1f, v.y, v.z});
    rigidBody->SetAngularVelocity(rigidBody->angularVelocity() * 0.75f);
    rigidBody->angularDrag = 0.75f;
  }
  if (BallSkin* s = activeSkin.get(); s && s->trailRenderer) s->EmitTrail(false);
  // Lets the ball come to rest in water even if it last touched a "NonStop" body.
  allowRollOut = true;
  const Vector3 p = transform().position();
  ++waterRingsRequested;
  if (WaterRings* rings = WaterRings::FindInScene()) rings->CreateEffect({p.x, waterLevel, p.z});
  if (GameManagement* gm = gameManagement.get()) {
    gm->CreateWaterRings({p.x, waterLevel, p.z});
    if (GameCamera* camera = gm->gameCamera.get()) camera->neutralizeZoomAndShift = false;
  }
}

void Ball::FloatInWater(float waterLevel) {
  if (!rigidBody) return;
  Vector3 v = rigidBody->velocity();
  // Positive while the centre is less than one unit above the water level, and larger the deeper
  // the ball is.
  const float d = 1.0f - (transform().position().y - waterLevel);
  // The lift grows with depth and shrinks with upward speed, which damps the bobbing. A still ball
  // centred on the surface gets 1.05 times gravity upwards; with mass 1 it balances 0.05 above the
  // surface.
  if (d > 0.0f)
    rigidBody->AddForceAtPosition(Physics::gravity() * -(d - v.y + 0.05f), transform().position());
  // Slows horizontal drift on each call, more at higher speed: the factor is 0.975 at speed 1 and
  // 0.95 at 2.
  const float factor = Map(std::abs(v.x), 0.0f, 2.0f, 1.0f, 0.95f);
  v = rigidBody->velocity();
  rigidBody->SetVelocity({v.x * factor, v.y, v.z});
}

void Ball::FloatInWater(const Water& water) { FloatInWater(water.waterLevel); }

void Ball::OnExitWater() {
  isInWater = false;
  if (rigidBody) rigidBody->angularDrag = initialAngularDrag;
}

// ---------------------------------------------------------------- holes

void Ball::OnHole(Hole& hole) {
  Hole* exit = hole.counterPart.get();
  // A hole without a counterpart does nothing, and neither does a second hole while a transfer is
  // running.
  if (!exit || isLerping || !rigidBody) return;
  // Must be read before the velocity is cleared below. A ball with no horizontal speed counts as
  // going right.
  ballDirectionOnHoleExit =
      rigidBody->velocity().x >= 0.0f ? BallDirection::Right : BallDirection::Left;
  // With the collider off and the body kinematic, the ball passes through everything between the
  // two holes and gravity does not move it.
  if (sphereCollider) sphereCollider->SetEnabled(false);
  ShowActiveSkin(false);
  if (BallSkin* s = activeSkin.get(); s && s->trailRenderer) s->EmitTrail(false);
  rigidBody->isKinematic = true;
  rigidBody->SetVelocity(Vector3::zero());
  holeInProgress = true;
  isLerping = true;
  lerpStart = transform().position();
  lerpDestination = exit->GetExitPosition();
  lerpTime = 0.0f;
  holeExit = exit;
  // Otherwise the arriving ball could be taken straight back; EndHoleTransfer has it enabled again
  // after a delay.
  exit->DisableCollision();
  PlaySound("hole", 1.0f, 1.0f);
}

// Undoes what OnHole switched off, in normal play when lerpTime reaches 1, or early from
// ResetOnPosition.
void Ball::EndHoleTransfer() {
  isLerping = false;
  holeInProgress = false;
  if (sphereCollider) sphereCollider->SetEnabled(true);
  ShowActiveSkin(true);
  if (rigidBody) {
    rigidBody->isKinematic = false;
    // The exit speed is fixed; only the left or right direction is carried over from the entry.
    const float vx =
        ballDirectionOnHoleExit == BallDirection::Right ? HOLE_EXIT_SPEED_X : -HOLE_EXIT_SPEED_X;
    rigidBody->SetVelocity({vx, HOLE_EXIT_SPEED_Y, 0});
  }
  PlaySound("hole", 1.0f, 1.2f);
  if (Hole* exit = holeExit.get()) exit->InvokeEnableCollision(kHoleRearmTime);
}

// ---------------------------------------------------------------- bounce platforms

bool Ball::RegisterBouncePlatform(BouncePlatform& platform) {
  // Holds one platform at a time: another is refused until the first unregisters or
  // ResetBallValues clears it. Registering the same one again succeeds.
  BouncePlatform* current = registeredBouncePlatform.get();
  if (current && current != &platform) return false;
  registeredBouncePlatform = &platform;
  return true;
}

void Ball::UnregisterBouncePlatform(const BouncePlatform& platform) {
  // Only the registered platform can release the slot, so a late call from another one has no
  // effect.
  if (registeredBouncePlatform.get() == &platform) registeredBouncePlatform.Reset();
}

// ---------------------------------------------------------------- terminal effects

void Ball::Burst() {
  ShowActiveSkin(false);
  PlaySound("ball_burst", 1.0f, 1.0f);
  PlayEffect(particleBurst.get(), true);
  // Called before this method freezes the body and sets isBurst, so the handler runs ahead of
  // both.
  if (gameManagement) gameManagement->OnBallBurst();
  Freeze(true);
  isBurst = true;
  ShowShadow(false);
}

void Ball::Explode() {
  ShowActiveSkin(false);
  PlaySound("explosion", 1.0f, 1.0f);
  ++explosions;
  // The fixed size caps the blast: colliders beyond MAX_EXPLOSION_COLLIDERS are not reached.
  std::array<platform::Collider*, MAX_EXPLOSION_COLLIDERS> hits{};
  const int n = Physics::OverlapSphere(transform().position(), EXPLOSION_RADIUS, hits);
  // Blast what can be blasted, once per object however many colliders it has. Components of
  // another type that are also called "Explodable" (stand-ins in older tests) get the message.
  std::vector<platform::GameObject*> done;
  for (int i = 0; i < n; ++i) {
    platform::GameObject& go = hits[static_cast<size_t>(i)]->gameObject();
    // The ball finds its own collider too, so it is skipped along with objects already handled.
    if (&go == &gameObject() || std::find(done.begin(), done.end(), &go) != done.end()) continue;
    done.push_back(&go);
    for (const auto& c : go.components()) {
      if (auto* e = dynamic_cast<Explodable*>(c.get()))
        e->Explode();
      else if (c->Type().name() == Explodable::kTypeName)
        c->SendMessage("Explode");
    }
  }
  PlayEffect(particleExplode.get(), true);
  if (gameManagement) gameManagement->OnBallBurst();
  Freeze(true);
  isBurst = true;
  ShowShadow(false);
}

void Ball::PlayEffect(platform::ParticleSystem* effect, bool colouredBySkin) {
  if (!effect) return;
  // Colours are set before Play so that they apply to the new particles. The sand effect passes
  // false and keeps its own.
  if (colouredBySkin && activeSkin) {
    effect->startColorA = activeSkin->particleColorMin;
    effect->startColorB = activeSkin->particleColorMax;
  }
  // The object is inactive after MakeEffect or after Update has switched it off, so it is
  // activated before Play.
  effect->gameObject().SetActive(true);
  effect->transform().SetPosition(transform().position());
  effect->Play();
}

void Ball::SetColorForSandParticle(platform::Color start, platform::Color end) {
  platform::ParticleSystem* ps = particleSand.get();
  if (!ps) return;
  // The alpha of the given colours is ignored: sand fades from fully opaque to half transparent.
  ps->colorOverLifetimeStart = start.WithAlpha(1.0f);
  ps->colorOverLifetimeEnd = end.WithAlpha(0.5f);
}

void Ball::ShowShadow(bool show) {
  if (platform::Transform* shadow = blobShadow.get()) shadow->gameObject().SetActive(show);
}

}  // namespace kickabout
