// Each device's rules on a small stage: the real ball and the device from its template.
#include <gtest/gtest.h>

#include <cmath>

#include "DeviceStage.h"
#include "game/course/GameProfile.h"
#include "game/obstacles/BouncePlatform.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Explodable.h"
#include "game/obstacles/ExplosionManager.h"
#include "game/obstacles/ExplosionParticle.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/ObstacleReset.h"
#include "game/obstacles/SeeSaw.h"
#include "game/obstacles/TNTBarrel.h"
#include "game/obstacles/Water.h"
#include "game/obstacles/WaterRing.h"
#include "game/obstacles/WaterRings.h"
#include "game/obstacles/Wheel.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace kickabout::test {
namespace {

using platform::Vector3;
// Puts the obstacle devices on a small stage with the real ball and checks their rules. Some tests
// call a device's handlers directly with hand-made contacts, so that a single rule can be
// measured. Others step frames until the physics brings ball and device together. A test builds
// its stage first, then the devices, then the ball, and reads the result from the public state of
// ball and device. Expected values often come from one step's push, which is why frame counts are
// turned into seconds with the step length below.
constexpr float kStep = 0.02f;

// ---------------------------------------------------------------- bounce platform

TEST(BouncePlatformRule, ExitSpeedByImpactSpeed) {
  // Speeds before and after the bounce, in the same unit.
  struct Case {
    float in, out;
  };
  // The gain is not a steady curve. Up to and including 25 it is 1.5 (10 gives 15), just past 25
  // it is about 2 (25.01 gives 50), at 35 it is 1.5 again, and from the 45 case on the speed is
  // unchanged. A ball arriving at 35 therefore leaves faster than one arriving at 45.
  for (const Case c : {Case{1, 1.5f}, Case{10, 15}, Case{25, 37.5f}, Case{25.01f, 50.0f},
                       Case{35, 52.5f}, Case{45, 45}, Case{60, 60}}) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(BouncePlatform::ExitSpeed(c.in), c.out, 0.05f);
  }
}

// Follows one real bounce from start to end. The platform registers itself on the ball when the
// contact begins and clears that entry when it ends, so the two waits mark the two ends of the
// contact.
TEST(BouncePlatformRule, BallDroppedOnTheSpringLeavesFasterInItsReboundDirection) {
  DeviceStage stage;
  platform::GameObject& device = stage.Device("BouncePlatform", {0, 0, 0});
  BouncePlatform* platform = device.GetComponentInChildren<BouncePlatform>();
  ASSERT_NE(platform, nullptr);
  Ball& ball = stage.MakeBall({0.3f, 12, 0});
  float impact = 0.0f;
  ASSERT_TRUE(stage.Until([&] { return ball.registeredBouncePlatform.get() == platform; }, 3.0f));
  // Taken while the contact still lasts, because the exit speed checked below is computed from the
  // speed at entry and not from the rebound.
  impact = platform->speedOnEnter;
  // With gravity at 9.81 an 11 m fall ends at about 14.7, so 12 leaves room for drag and for the
  // size of the ball.
  EXPECT_GT(impact, 12.0f) << "speed of a 11 m drop";
  ASSERT_TRUE(stage.Until([&] { return !ball.registeredBouncePlatform; }, 1.0f))
      << "the contact ends";
  const Vector3 v = ball.rigidBody->velocity();
  // The wait stops on the first frame after the contact. The tolerance covers a step of gravity,
  // about 0.2 at 9.81.
  EXPECT_NEAR(v.Magnitude(), BouncePlatform::ExitSpeed(impact), 0.3f);
  EXPECT_GT(v.y, 0.9f * v.Magnitude()) << "it keeps the rebound's direction: up";
}

/// A contact seen from the platform's side: the ball's collider against `own` (or no point).
platform::Collision ContactWith(Ball& ball, platform::Collider* own, bool withPoint = true) {
  // Filled by hand so that a test can choose which of the platform's colliders was touched,
  // without having to steer a ball onto it.
  platform::Collision c;
  c.Set(ball.sphereCollider.get(), ball.rigidBody.get(), {0, 10, 0});
  // The exit calls in these tests pass no point, so the platform has to remember from the entry
  // whether the spring was hit.
  if (withPoint)
    c.mutableContacts().push_back({{0, 0, 0}, {0, 1, 0}, own, ball.sphereCollider.get(), 0});
  return c;
}

// Two platforms far apart and a ball touching neither: contacts are handed over by direct calls,
// and no frame runs, so the velocities change through the handlers alone.
TEST(BouncePlatformRule, OnlyTheFirstRegisteredPlatformRescalesAndOnlyAfterASpringContact) {
  DeviceStage stage(false);
  Ball& ball = stage.MakeBall({0, 20, 0}, false);
  BouncePlatform* first =
      stage.Device("BouncePlatform", {-20, 0, 0}).GetComponentInChildren<BouncePlatform>();
  BouncePlatform* second =
      stage.Device("BouncePlatform", {20, 0, 0}).GetComponentInChildren<BouncePlatform>();
  ASSERT_TRUE(first && second);
  // The impact and the rebound get different lengths, 10 and 6, to show which one a handler reads.
  ball.previousSpeed = {0, -10, 0};
  ball.rigidBody->SetVelocity({0, 6, 0});

  first->OnCollisionEnter(ContactWith(ball, first->trampolineCollider.get()));
  second->OnCollisionEnter(ContactWith(ball, second->trampolineCollider.get()));
  EXPECT_EQ(ball.registeredBouncePlatform.get(), first);
  // The entry speed comes from the ball's previous speed, 10, and not from its present velocity,
  // 6.
  EXPECT_FLOAT_EQ(first->speedOnEnter, 10.0f);
  EXPECT_FLOAT_EQ(second->speedOnEnter, 0.0f) << "the second platform does nothing";
  // The unregistered platform's exit comes first, while the other is still registered. It must
  // neither change the velocity nor clear the entry.
  second->OnCollisionExit(ContactWith(ball, nullptr, false));
  EXPECT_FLOAT_EQ(ball.rigidBody->velocity().y, 6.0f);
  first->OnCollisionExit(ContactWith(ball, nullptr, false));
  // An impact of 10 gives an exit speed of 15. The velocity of 6 upwards is stretched to that
  // length and keeps its direction.
  EXPECT_NEAR(ball.rigidBody->velocity().y, 15.0f, 1e-4f);
  EXPECT_FALSE(ball.registeredBouncePlatform);

  // A contact off the spring (its frame, its side) registers but ends without a rescale, even
  // with an earlier bounce remembered.
  platform::Collider* frame = second->gameObject()
                                  .transform()
                                  .parent()
                                  ->Find("Frame")
                                  ->gameObject()
                                  .GetComponent<platform::BoxCollider>();
  // Length 5. The previous speed is still 10, so a rescale by mistake would show up as 15.
  ball.rigidBody->SetVelocity({3, 4, 0});
  second->OnCollisionEnter(ContactWith(ball, frame));
  EXPECT_EQ(ball.registeredBouncePlatform.get(), second);
  second->OnCollisionExit(ContactWith(ball, nullptr, false));
  EXPECT_NEAR(ball.rigidBody->velocity().Magnitude(), 5.0f, 1e-4f);

  // A shot preparation ends any handling.
  first->OnCollisionEnter(ContactWith(ball, first->trampolineCollider.get()));
  // No exit call is made here, so the reset itself has to clear the entry. Otherwise a later
  // platform would be refused as the second one.
  ball.ResetBallValues();
  EXPECT_FALSE(ball.registeredBouncePlatform);
}

// ---------------------------------------------------------------- bumper

TEST(BumperRule, PushesAwayFromItsCentreFallingOffWithDistance) {
  struct Case {
    Vector3 offset;
  };
  // Distances from the centre of 1.9, 10, 15 and 25. Those at or past the bumper's radius expect
  // no push at all.
  for (const Case c : {Case{{1.9f, 0, 0}}, Case{{-6, 8, 0}}, Case{{0, -15, 0}}, Case{{25, 0, 0}}}) {
    // Packs the offset into one number to tell the cases apart in a failure: (-6, 8) shows as
    // -592.
    SCOPED_TRACE(c.offset.x * 100 + c.offset.y);
    DeviceStage stage(false);
    platform::GameObject& device = stage.Device("Bumper", {0, 30, 0});
    Bumper* bumper = device.GetComponent<Bumper>();
    // Without gravity and ground the ball's velocity is the bumper's work alone.
    Ball& ball = stage.MakeBall(device.transform().position() + c.offset, false);
    if (c.offset.Magnitude() > 2.0f) {
      // Out of the trigger: hand the ball over as the trigger would.
      bumper->OnTriggerEnter(*ball.sphereCollider);
    } else {
      // This ball starts inside the trigger, so the real trigger event has to deliver the push.
      ASSERT_TRUE(stage.Until([&] { return ball.rigidBody->speed() > 0.1f; }, 0.2f));
    }
    // A push handed over between frames shows in the velocity only after the physics has stepped.
    stage.Frames(2);
    const float d = c.offset.Magnitude();
    // One step's worth of force on a ball of mass 1, shrinking linearly to zero at the radius. At
    // half the radius it would be strength * 0.02 * 0.5.
    const float expected = d >= Bumper::BUMPER_RADIUS
                               ? 0.0f
                               : bumper->strength * kStep * (1 - d / Bumper::BUMPER_RADIUS);
    const Vector3 v = ball.rigidBody->velocity();
    EXPECT_NEAR(v.Magnitude(), expected, 0.05f * expected + 0.01f);
    // A ball that was not pushed has no direction to compare.
    if (expected > 0) {
      EXPECT_GT(Vector3::Dot(v.Normalized(), c.offset.Normalized()), 0.99f);
    }
  }
}

// ---------------------------------------------------------------- fan

TEST(FanRule, StreamGivesFullStrengthAtTheFrameAndThreeQuartersAtTheFarEnd) {
  // The fan is tilted so that a force wrongly taken along the world's up would be noticed.
  DeviceStage stage(false);
  Fan* fan = stage.Device("Fan", {0, 0, 0}, {0, 0, -30}).GetComponent<Fan>();
  ASSERT_NE(fan, nullptr);
  EXPECT_NEAR(fan->maxDistance, 10.0f, 1e-4f) << "the stream's full height";
  // Turning up by -30 degrees about z leans it towards +x, to about (0.5, 0.87, 0).
  const Vector3 dir = platform::Quaternion::Euler(0, 0, -30) * Vector3::up();
  EXPECT_NEAR(Vector3::Dot(fan->directionVector, dir), 1.0f, 1e-3f)
      << "blows from the frame into the stream";
  const Vector3 base = fan->frame->position();
  struct Case {
    float distance, share;
  };
  // The share stays 1 up to 0.1, then falls linearly to 0.75 at 10 and stays there. Halfway
  // between 0.1 and 10 lies 5.05, which gives 0.875.
  for (const Case c : {Case{0.0f, 1.0f}, Case{0.1f, 1.0f}, Case{5.05f, 0.875f}, Case{10.0f, 0.75f},
                       Case{14.0f, 0.75f}}) {
    SCOPED_TRACE(c.distance);
    const Vector3 f = fan->ForceAt(base + dir * c.distance);
    EXPECT_NEAR(f.x, c.share * fan->strength * fan->directionVector.x, 1e-3f);
    EXPECT_NEAR(f.y, c.share * fan->strength * fan->directionVector.y, 1e-3f);
    EXPECT_EQ(f.z, 0.0f);
  }
}

// Uses two separate stages, one with the ball in the stream and one with it 6 m to the side, so
// that neither run can influence the other.
TEST(FanRule, LiftsTheBallOnlyWhileItIsInTheStream) {
  DeviceStage stage(false);
  Fan* fan = stage.Device("Fan", {0, 0, 0}).GetComponent<Fan>();
  Ball& inside = stage.MakeBall({0, 3, 0}, false);
  stage.Frames(3);
  // Three frames run, but the check below counts two steps of push. The 15 percent tolerance
  // absorbs the small loss of force as the ball rises.
  const float vy = inside.rigidBody->velocity().y;
  EXPECT_GT(vy, 0.0f);
  // Mass 1: the speed gained per step is the force times the step.
  EXPECT_NEAR(vy / (2 * kStep), fan->ForceAt({0, 3, 0}).y, 0.15f * fan->strength);
  DeviceStage other(false);
  other.Device("Fan", {0, 0, 0});
  Ball& outside = other.MakeBall({6, 3, 0}, false);
  other.Frames(3);
  // Exact zero is fair here: gravity is off, so outside the stream nothing acts on the ball.
  EXPECT_EQ(outside.rigidBody->velocity().y, 0.0f);
}

// ---------------------------------------------------------------- water

TEST(WaterRule, SurfaceIsTheTopOfTheBoxHoweverItLies) {
  // The template's origin lies on its surface, so a pool placed at height 5 has its level at 5.
  DeviceStage stage(false);
  EXPECT_NEAR(stage.Device("Water", {0, 5, 0}).GetComponent<Water>()->waterLevel, 5.0f, 1e-4f);
  // A box lying on its side: its local z is the world's up.
  platform::GameObject& lying = stage.runtime().CreateGameObject("Lying");
  // Centre at height 1 plus half of the local z size, 1.5, gives 2.5. Taking the local y size
  // instead would give 3.
  lying.transform().SetPosition({80, 1, 0});
  lying.transform().SetRotation(platform::Quaternion::Euler(-90, 0, 0));
  auto* box = lying.AddComponent<platform::BoxCollider>();
  box->SetSize({10, 4, 3});
  box->SetIsTrigger(true);
  // The box gets its size before Water is added, because the level is read straight afterwards
  // with no frame in between.
  EXPECT_NEAR(lying.AddComponent<Water>()->waterLevel, 2.5f, 1e-3f);
}

TEST(WaterRule, SplashVolumeFollowsTheBallSpeed) {
  struct Case {
    float speed, volume;
  };
  // Flat at 0.2 up to speed 5, linear from there to 1 at speed 30, then flat again. 17.5 is the
  // middle of the ramp and gives 0.6.
  for (const Case c : {Case{0, 0.2f}, Case{5, 0.2f}, Case{17.5f, 0.6f}, Case{30, 1}, Case{50, 1}}) {
    SCOPED_TRACE(c.speed);
    EXPECT_NEAR(Water::SplashVolume(c.speed), c.volume, 1e-4f);
  }
}

// Takes one ball through a whole visit: falling in, losing its run, floating, counting as rolled
// out, and being taken away again.
TEST(WaterRule, BallFallsInFloatsAtTheSurfaceRipplesAndIsLetGoWhenItLeaves) {
  DeviceStage stage(false);
  platform::GameObject& pool = stage.Device("Water", {0, 0, 0});
  Water* water = pool.GetComponent<Water>();
  pool.transform().SetLocalScale({2, 2, 1});  // 20 m wide, 6 m deep
  WaterRings* rings = stage.Device("WaterRings", {}).GetComponent<WaterRings>();
  Ball& ball = stage.MakeBall({0, 6, 0});
  // At 9.81 a 6 m fall takes about 1.1 s, in which the ball travels nearly 9 m. The pool reaches
  // 10 m to the side, so a much faster run would miss the water.
  ball.rigidBody->SetVelocity({8, 0, 0});
  ASSERT_TRUE(stage.Until([&] { return ball.isInWater; }, 3.0f));
  EXPECT_LT(std::abs(ball.rigidBody->velocity().x), 1.0f) << "the water takes the ball's run";
  // The pointers are checked before the states below are read through them.
  for (auto& r : rings->rings) ASSERT_TRUE(r);
  EXPECT_EQ(rings->rings[0]->state, WaterRing::RingState::Enlarge) << "the first ring at once";
  EXPECT_NEAR(rings->rings[0]->transform().position().y, water->waterLevel, 1e-4f);
  EXPECT_EQ(rings->rings[1]->state, WaterRing::RingState::Delay);
  EXPECT_EQ(rings->rings[2]->state, WaterRing::RingState::Delay);
  EXPECT_TRUE(water->particleSplash && water->particleSplash->gameObject().activeSelf())
      << "a splash";

  // About 200 frames, enough for the bobbing to die down before the height is measured.
  stage.Frames(static_cast<int>(4.0f / kStep));
  const float y = ball.transform().position().y;
  EXPECT_NEAR(y, water->waterLevel, 0.4f) << "floats at the surface";
  EXPECT_TRUE(ball.isInWater);
  EXPECT_TRUE(ball.HasRollOut()) << "at rest in water ends the shot";

  // Both the transform and the body are moved, so that they agree on a place well outside the pool
  // before physics steps again.
  ball.transform().SetPosition({30, 10, 0});
  ball.rigidBody->MovePosition({30, 10, 0});
  stage.Frames(3);
  EXPECT_FALSE(ball.isInWater);
  // The water changes the ball's angular drag while it floats, and leaving must restore the stored
  // value, or later shots would roll differently.
  EXPECT_FLOAT_EQ(ball.rigidBody->angularDrag, ball.initialAngularDrag);
}

TEST(WaterRule, RingsAppearInTurnGrowFadeAndHide) {
  DeviceStage stage(false);
  WaterRings* rings = stage.Device("WaterRings", {}).GetComponent<WaterRings>();
  const Vector3 at{3, 1, 0};
  // Starts the effect directly, without ball or water, so the timing below counts from this call.
  rings->CreateEffect(at);
  WaterRing& first = *rings->rings[0];
  WaterRing& second = *rings->rings[1];
  WaterRing& third = *rings->rings[2];
  // The starting size varies within this range, so the later growth check compares with a measured
  // start and not with a constant.
  EXPECT_GE(first.scale.x, 0.6f);
  EXPECT_LE(first.scale.x, 0.8f);
  EXPECT_FLOAT_EQ(first.color.a, 0.75f);
  EXPECT_FLOAT_EQ(second.color.a, 0.0f) << "invisible while it waits";
  stage.Frames(6);  // 0.12 s
  // After 0.12 s the second ring's delay is over while the third's still runs, which shows that
  // the delays are staggered.
  EXPECT_EQ(second.state, WaterRing::RingState::Enlarge);
  EXPECT_EQ(third.state, WaterRing::RingState::Delay);
  // A delayed ring may be shifted sideways within a limit, but must stay at the height of the
  // surface.
  const Vector3 shift = second.transform().position() - at;
  EXPECT_LE(std::abs(shift.x), WaterRing::DELAYED_OFFSET);
  EXPECT_LE(std::abs(shift.z), WaterRing::DELAYED_OFFSET);
  EXPECT_EQ(shift.y, 0.0f);
  const float scaleBefore = first.scale.x, alphaBefore = first.color.a;
  stage.Frames(10);
  // Ten frames are 0.2 s, so at 0.225 per second the alpha drops by 0.045.
  EXPECT_NEAR(first.scale.x - scaleBefore, first.growSpeed * 10 * kStep, 1e-4f);
  EXPECT_NEAR(alphaBefore - first.color.a, first.alphaSpeed * 10 * kStep, 1e-4f);
  // 0.75 alpha at 0.225 per second lasts 3.33 s.
  stage.Frames(static_cast<int>(3.5f / kStep));
  // By now 3.82 s have passed since the start. With a fade of 3.33 s that leaves about half a
  // second for the delays of the later rings.
  for (auto& r : rings->rings) {
    EXPECT_EQ(r->state, WaterRing::RingState::Idle);
    EXPECT_FALSE(r->gameObject().activeSelf());
  }
}

// ---------------------------------------------------------------- see-saw and wheel

TEST(SeeSawRule, BallTipsTheBoardAndNeutralizeLevelsItAndStopsIt) {
  DeviceStage stage(false);
  SeeSaw* seesaw = stage.Device("SeeSaw", {0, 3, 0}).GetComponent<SeeSaw>();
  ASSERT_TRUE(seesaw && seesaw->rigidbody);
  // Dropped above the right arm, away from the pivot, so that its weight turns the board.
  stage.MakeBall({3.2f, 6, 0});
  stage.Frames(40);
  platform::Rigidbody& board = *seesaw->rigidbody;
  // Euler angles run from 0 to 360, so a clockwise tilt of 10 degrees reads 350. The range below
  // asks for more than 5 degrees to the right.
  const float tilt = board.transform().eulerAngles().z;
  EXPECT_TRUE(tilt > 180.0f && tilt < 355.0f) << "the right end went down: " << tilt;
  // With the ball still on the board, its weight would tip the board again during the frames after
  // levelling.
  stage.ball().gameObject().SetActive(false);
  seesaw->Neutralize();
  EXPECT_NEAR(Vector3::Angle(board.transform().up(), Vector3::up()), 0.0f, 0.01f);
  EXPECT_EQ(board.angularVelocity().Magnitude(), 0.0f);
  stage.Frames(20);
  EXPECT_NEAR(Vector3::Angle(board.transform().up(), Vector3::up()), 0.0f, 0.5f)
      << "level and still";
}

TEST(WheelRule, TurnsClockwiseAtItsSpeedAndCarriesTheBall) {
  DeviceStage stage(false);
  platform::GameObject& go = stage.Device("Wheel", {0, 5, 0});
  stage.Frames(50);  // 1 s
  const Vector3 right = go.transform().right();
  // Clockwise is negative: one second at the template's speed gives -25 degrees. The factor turns
  // radians into degrees.
  EXPECT_NEAR(std::atan2(right.y, right.x) * 57.29578f, -25.0f, 0.5f);
  // A ball resting on the top arm is carried along by the turning paddles.
  DeviceStage carried(false);
  carried.Device("Wheel", {0, 5, 0}).GetComponent<Wheel>()->rotationSpeed = 90;
  Ball& ball = carried.MakeBall({-2.5f, 5.7f, 0});
  carried.Frames(25);
  // Speed and sideways shift are added, so a ball that was moved but has slowed down again still
  // counts.
  EXPECT_GT(ball.rigidBody->velocity().Magnitude() + std::abs(ball.transform().position().x + 2.5f),
            0.2f);
}

// ---------------------------------------------------------------- TNT, explodables, debris

/// The profile of the stage's runtime, with or without ball selection (barrels need it off).
void SetBallSelection(bool enabled) {
  // Call this once the stage exists, because the profile belongs to its runtime, and before
  // placing a barrel, which looks at the setting when it first becomes active.
  GameProfile::Initialize();
  ASSERT_NE(GameProfile::Instance(), nullptr);
  GameProfile::Instance()->allowBallSelection = enabled;
}

TEST(ExplosiveDevices, BarrelBlowsTheBallAndNearbyCratesAndLeavesDebris) {
  DeviceStage stage;
  SetBallSelection(false);
  stage.Device("ExplosionManager", {0, -50, 0});
  platform::GameObject& barrel = stage.Device("TNTBarrel", {5, 0.8f, 0});
  // The crates stand 3 m and 7 m from the barrel, one on each side of the blast's reach.
  platform::GameObject& nearCrate = stage.Device("Crate", {8, 0.75f, 0});
  platform::GameObject& farCrate = stage.Device("Crate", {12, 0.75f, 0});
  ASSERT_TRUE(barrel.activeSelf()) << "no ball selection: the barrel stays";
  Ball& ball = stage.MakeBall({0, 1.2f, 0});
  ball.rigidBody->SetVelocity({10, 1, 0});  // straight into the barrel's side
  ASSERT_TRUE(stage.Until([&] { return ball.isBurst; }, 2.0f));
  EXPECT_EQ(ball.explosions, 1);
  EXPECT_FALSE(barrel.activeSelf());
  EXPECT_FALSE(nearCrate.activeSelf()) << "within the blast";
  EXPECT_TRUE(farCrate.activeSelf()) << "beyond the blast";
  ExplosionManager* manager = ExplosionManager::FindInScene();
  ASSERT_NE(manager, nullptr);
  int flying = 0;
  // Counts active pieces over the whole pool, so pieces switched on by mistake are found too.
  for (auto& p : manager->particles) flying += p->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(flying, ExplosionManager::particlesPerExplosion);

  // Level restart: crates and pool back, the blown barrel stays gone.
  ObstacleReset::NeutralizeAll();
  EXPECT_TRUE(nearCrate.activeSelf());
  EXPECT_FALSE(barrel.activeSelf());
  for (auto& p : manager->particles) EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST(ExplosiveDevices, BarrelsRemoveThemselvesWhereBallSelectionIsEnabled) {
  for (const bool selection : {true, false}) {
    SCOPED_TRACE(selection);
    DeviceStage stage;
    SetBallSelection(selection);
    platform::GameObject& barrel = stage.Device("TNTBarrel", {5, 0.8f, 0});
    EXPECT_EQ(barrel.activeSelf(), !selection) << "when it first becomes active";
    // A restart must not bring back a barrel that removed itself, nor remove one that stayed.
    ObstacleReset::NeutralizeAll();
    EXPECT_EQ(barrel.activeSelf(), !selection) << "at level start";
  }
}

TEST(ExplosiveDevices, PoolTakesPiecesInTurnAndWrapsRound) {
  DeviceStage stage(false);
  ExplosionManager* manager = stage.Device("ExplosionManager", {}).GetComponent<ExplosionManager>();
  ASSERT_EQ(manager->particles.size(), static_cast<size_t>(ExplosionManager::maxParticles));
  EXPECT_NE(manager->particles[0]->name(), manager->particles[1]->name()) << "templates in turn";
  EXPECT_EQ(manager->particles[0]->name(), manager->particles[2]->name());
  for (auto& p : manager->particles) EXPECT_FALSE(p->gameObject().activeSelf());
  // An explosion takes four pieces, so twelve of them move the index to 48.
  for (int i = 0; i < 12; ++i) manager->CreateExplosion({0, 100, 0});
  EXPECT_EQ(manager->currentParticleIndex, 48);
  const Vector3 at{7, 3, 0};
  manager->CreateExplosion(at);  // the 13th: pieces 49, 50, 1 and 2
  EXPECT_EQ(manager->currentParticleIndex, 2);
  // Slots count from 0. Starting at 48, the explosion takes 48 and 49, wraps round to 0 and 1, and
  // leaves the index on 2, the next free turn.
  for (int i : {48, 49, 0, 1}) {
    EXPECT_NEAR(
        (manager->particles[static_cast<size_t>(i)]->transform().position() - at).Magnitude(), 0.0f,
        1e-4f)
        << i;
  }
  // Slot 2 still lies where an earlier explosion put it, about 97 m higher.
  EXPECT_GT((manager->particles[2]->transform().position() - at).Magnitude(), 1.0f);
  stage.Frames(2);
  const Vector3 v = manager->particles[0]->rigidbody->velocity();
  EXPECT_GT(v.y, 0.0f) << "thrown upwards";
  EXPECT_GT(std::abs(v.z), 0.0f) << "and out of the play plane";
}

TEST(ExplosiveDevices, ExplodableWithoutManagerStandsAndNeutralizeBringsItBack) {
  DeviceStage stage(false);
  platform::GameObject& crate = stage.Device("Crate", {});
  Explodable* e = crate.GetComponent<Explodable>();
  e->Explode();
  EXPECT_TRUE(crate.activeSelf()) << "no manager: nothing happens";
  stage.Device("ExplosionManager", {0, -50, 0});
  // The same crate now explodes, so the lack of a manager at the first call must not be
  // remembered.
  e->Explode();
  EXPECT_FALSE(crate.activeSelf());
  ObstacleReset::NeutralizeAll();
  EXPECT_TRUE(crate.activeSelf());
}

TEST(ExplosiveDevices, ExplosiveBallBlastsTheRealExplodables) {
  DeviceStage stage;
  stage.Device("ExplosionManager", {0, -50, 0});
  // Three metres from where the ball comes down, so it is the blast and not a touch that removes
  // it.
  platform::GameObject& crate = stage.Device("Crate", {3, 0.75f, 0});
  Ball& ball = stage.MakeBall({0, 3, 0});
  ball.ActivateSkin(BallSkinType::Explodable);
  // Repeats the flight settings from MakeBall after the skin change, so that the landing counts as
  // one in flight whatever the change did to them.
  ball.Freeze(false);
  ball.state = Ball::BallState::Flying;
  ball.flightTime = 1.0f;
  ASSERT_TRUE(ball.IsExplodable());
  ASSERT_TRUE(stage.Until([&] { return ball.isBurst; }, 2.0f)) << "explodes on landing";
  EXPECT_FALSE(crate.activeSelf());
}

}  // namespace
}  // namespace kickabout::test
