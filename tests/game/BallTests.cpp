// The ball's own rules on small hand-built stages: launch, bounces by ball type, sand, water,
// "NonStop" bodies, wind and shelter, lock-check rays, the explosive ball, and where a standard
// shot comes to rest on flat ground.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameTestSupport.h"
#include "game/ball/Ball.h"
#include "game/ball/BallSkin.h"
#include "game/obstacles/Explodable.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace kickabout::test {

/// A water volume as the obstacles will have it: a trigger that hands the ball to the water rules.
class TestWater : public platform::Component {
  KB_COMPONENT(TestWater, platform::Component)

 public:
  float waterLevel = 0.0f;
  void OnTriggerEnter(platform::Collider& other) override {
    if (Ball* b = other.gameObject().GetComponent<Ball>()) b->OnEnterWater(waterLevel);
  }
  void OnTriggerStay(platform::Collider& other) override {
    if (Ball* b = other.gameObject().GetComponent<Ball>()) b->FloatInWater(waterLevel);
  }
  void OnTriggerExit(platform::Collider& other) override {
    if (Ball* b = other.gameObject().GetComponent<Ball>()) b->OnExitWater();
  }
  static void Describe(platform::TypeBuilder<TestWater>&) {}
};

namespace {

using platform::Vector3;

constexpr float kG = 9.81f;
constexpr float kLaunchFactor = 0.9075f;

platform::PhysicMaterial Material(float friction, float bounciness) {
  platform::PhysicMaterial m;
  m.name = "Test";
  m.dynamicFriction = m.staticFriction = friction;
  m.bounciness = bounciness;
  return m;
}

struct SkinValues {
  float factorX = 0.4f;
  float factorY = 1.0f;
  float factorYLater = 1.0f;
  bool boost = false;
  bool explodable = false;
  float windResilence = 1.0f;
};

/// A stage with a ball on it; one per test case.
class Stage {
 public:
  Stage() { world_.runtime().CreateEmptyScene("BallStage"); }

  platform::GameObject& Box(Vector3 center, Vector3 size, platform::PhysicMaterial m = Material(0.6f, 0.3f),
                            const std::string& tag = "", bool trigger = false, int layer = 0) {
    platform::GameObject& go = world_.runtime().CreateGameObject("Box");
    go.transform().SetPosition(center);
    if (!tag.empty()) go.SetTag(tag);
    go.SetLayer(layer);
    auto* box = go.AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    box->material = m;
    if (trigger) box->SetIsTrigger(true);
    return go;
  }
  /// Flat ground whose top is y = 0, from x = -50 to 250.
  platform::GameObject& Ground(platform::PhysicMaterial m = Material(0.6f, 0.3f), const std::string& tag = "") {
    return Box({100, -2, 0}, {300, 4, 4}, m, tag);
  }

  Ball& MakeBall(Vector3 position, SkinValues values = {}, float drag = 0.0f,
                 platform::PhysicMaterial m = Material(0.6f, 0.3f)) {
    platform::GameObject& go = world_.runtime().CreateGameObject("Ball");
    go.SetTag("Ball");
    go.SetLayer(8);
    go.transform().SetPosition(position);
    platform::GameObject& skinObject = world_.runtime().CreateGameObject("Standard", &go.transform());
    auto* skin = skinObject.AddComponent<BallSkin>();
    skin->ballSkinType = BallSkinType::Standard;
    skin->displayName = "Standard";
    skin->velocityFactorXOnFirstBounce = values.factorX;
    skin->velocityFactorYOnFirstBounce = values.factorY;
    skin->velocityFactorYOnFurtherBounces = values.factorYLater;
    skin->boostJumpY = values.boost;
    skin->explodable = values.explodable;
    skin->windResilenceFactor = values.windResilence;
    auto* body = go.AddComponent<platform::Rigidbody>();
    body->drag = drag;
    body->angularDrag = 0.05f;
    auto* sphere = go.AddComponent<platform::SphereCollider>();
    sphere->material = m;
    ball_ = go.AddComponent<Ball>();
    ball_->layerMaskLockCheck = 1;
    return *ball_;
  }

  GameWorld& world() { return world_; }
  Ball& ball() { return *ball_; }
  Vector3 velocity() { return ball_->rigidBody->velocity(); }
  /// Runs frames until `done`; false after `seconds`.
  bool Until(const std::function<bool()>& done, float seconds = 20.0f) { return world_.RunUntil(done, seconds); }

 private:
  GameWorld world_;
  Ball* ball_ = nullptr;
};

TEST(GameBall, LaunchesAlongTheAngleAndSpinsAtTheBodyLimit) {
  struct Case {
    float angle, strength;
    float spinSign;
  };
  for (const Case c : {Case{60, 20, -1}, Case{120, 40, 1}, Case{5, 6, -1}}) {
    SCOPED_TRACE(c.angle);
    Stage stage;
    Ball& ball = stage.MakeBall({0, 5, 0});
    ball.Shoot(c.angle, c.strength);
    const float a = c.angle * 3.14159265f / 180.0f;
    const Vector3 v = stage.velocity();
    EXPECT_NEAR(v.x, std::cos(a) * c.strength * kLaunchFactor, 1e-3f);
    EXPECT_NEAR(v.y, std::sin(a) * c.strength * kLaunchFactor, 1e-3f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    const Vector3 w = ball.rigidBody->angularVelocity();
    EXPECT_NEAR(w.z, c.spinSign * ball.rigidBody->maxAngularVelocity, 1e-3f) << "clamped to the body's limit";
    EXPECT_EQ(ball.state, Ball::BallState::Flying);
    EXPECT_EQ(ball.bounces, 0);
    EXPECT_FLOAT_EQ(ball.flightTime, 0.0f);
  }
}

/// The velocity right after the first bounce of a shot from `start`, with the given ball type.
Vector3 FirstBounce(SkinValues values, Vector3 start, float angle, float strength, float groundBounce,
                    int* bounces = nullptr) {
  Stage stage;
  stage.Ground(Material(0.0f, groundBounce));
  Ball& ball = stage.MakeBall(start, values, 0.0f, Material(0.0f, groundBounce));
  stage.world().RunFrames(1);
  ball.Shoot(angle, strength);
  EXPECT_TRUE(stage.Until([&] { return ball.bounces >= 1; }, 10.0f));
  if (bounces) *bounces = ball.bounces;
  return stage.velocity();
}

TEST(GameBall, FirstBounceScalesTheReboundByTheBallType) {
  // The same shot with a neutral type tells what the physics alone makes of the bounce.
  const Vector3 start{0, 6, 0};
  const Vector3 neutral = FirstBounce({1, 1, 1, false}, start, 30, 20, 0.5f);
  ASSERT_GT(neutral.y, 1.0f) << "the neutral ball rebounds";
  struct Case {
    float fx, fy;
  };
  for (const Case c : {Case{0.4f, 1.0f}, Case{0.25f, 0.5f}, Case{0.8f, 1.5f}}) {
    SCOPED_TRACE(c.fx);
    const Vector3 v = FirstBounce({c.fx, c.fy, 1, false}, start, 30, 20, 0.5f);
    EXPECT_NEAR(v.x, neutral.x * c.fx, 1e-3f);
    EXPECT_NEAR(v.y, neutral.y * c.fy, 1e-3f);
  }
}

TEST(GameBall, BoostJumpLiftsARisingLandingUpToFourfoldAndAFastLandingNotAtAll) {
  struct Case {
    const char* what;
    Vector3 start;
    float angle, strength, bounce;
    bool rising;
  };
  // Rising: a flat, slightly upward shot into a 45-degree ramp. Falling fast: straight down
  // onto a fully elastic floor at more than 20 m/s (the rebound keeps that speed). Falling
  // slowly: a short drop.
  const Case cases[] = {
      {"rising into a ramp", {0, 1.5f, 0}, 10, 20, 0.3f, true},
      {"fast landing", {0, 40, 0}, 270, 25, 1.0f, false},
      {"slow landing", {0, 3, 0}, 270, 4, 0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto shot = [&](bool boost) {
      Stage stage;
      stage.Ground(Material(0.0f, c.bounce));
      if (c.rising) {
        platform::GameObject& ramp = stage.Box({5, 1, 0}, {6, 1, 4}, Material(0.0f, c.bounce));
        ramp.transform().SetEulerAngles({0, 0, 45});
      }
      Ball& ball = stage.MakeBall(c.start, {1, 1, 1, boost}, 0.0f, Material(0.0f, c.bounce));
      stage.world().RunFrames(1);
      ball.Shoot(c.angle, c.strength);
      Vector3 before{};
      EXPECT_TRUE(stage.Until([&] {
        if (ball.bounces == 0) before = ball.previousSpeed;
        return ball.bounces >= 1;
      }, 10.0f));
      return std::pair{before, stage.velocity()};
    };
    const auto [before, plain] = shot(false);
    const auto [beforeBoosted, boosted] = shot(true);
    EXPECT_EQ(before.y > 0, c.rising);
    const float h = c.rising ? 4.0f : 1.25f;
    const float t = std::min(std::abs(plain.y) / 20.0f, 1.0f);
    const float b = h + (1.0f - h) * t;
    EXPECT_NEAR(boosted.y, plain.y * b, 1e-3f) << "boost factor " << b;
    EXPECT_NEAR(boosted.x, plain.x, 1e-3f);
    if (std::abs(plain.y) >= 20.0f) {
      EXPECT_NEAR(boosted.y, plain.y, 1e-3f) << "no boost at 20 m/s and above";
    }
    if (c.rising) {
      EXPECT_GT(b, 2.0f);
    }
  }
}

TEST(GameBall, ContactsInTheFirstTwentiethOfASecondAreNotBounces) {
  Stage stage;
  stage.Ground(Material(0.0f, 0.3f));
  SkinValues explosive;
  explosive.explodable = true;
  Ball& ball = stage.MakeBall({0, 0.5f, 0}, explosive);
  stage.world().RunFrames(2);
  // Straight down into the ground it lies on: the contact comes before 0.05 s of flight.
  ball.Shoot(270, 10);
  stage.world().RunFrames(2);
  EXPECT_EQ(ball.bounces, 0);
  EXPECT_FALSE(ball.isBurst) << "the explosive ball does not go off at the kick";
}

TEST(GameBall, SandStopsTheBallAndBrakesItHard) {
  Stage stage;
  stage.Ground(Material(0.6f, 0.3f), "SandBunker");
  Ball& ball = stage.MakeBall({0, 0.5f, 0});
  stage.world().RunFrames(1);
  ball.Shoot(45, 20);
  ASSERT_TRUE(stage.Until([&] { return ball.bounces >= 1; }));
  EXPECT_TRUE(ball.inSandBunker);
  const Vector3 v = stage.velocity();
  EXPECT_LT(std::abs(v.x), 0.1f) << "x kept at half a percent";
  EXPECT_NEAR(v.y, -0.1f, 1e-4f);
  const float landedX = ball.transform().position().x;
  ASSERT_TRUE(stage.Until([&] { return ball.HasRollOut(); }, 3.0f));
  EXPECT_LT(ball.transform().position().x - landedX, 0.5f);
}

TEST(GameBall, FloatsInWaterAndRestsThereBelowFifteenHundredths) {
  Stage stage;
  stage.Ground();  // the pool's floor lies far below the surface
  platform::GameObject& pool = stage.Box({0, 5, 0}, {20, 10, 4}, Material(0, 0), "", true, 4);
  pool.AddComponent<TestWater>()->waterLevel = 10.0f;
  Ball& ball = stage.MakeBall({-3, 14, 0});
  stage.world().RunFrames(1);
  ball.Shoot(45, 6);
  ASSERT_TRUE(stage.Until([&] { return ball.isInWater; }, 5.0f));
  EXPECT_FALSE(ball.HasRollOut());
  ASSERT_TRUE(stage.Until([&] { return ball.HasRollOut(); }, 20.0f));
  EXPECT_TRUE(ball.isInWater);
  EXPECT_LT(ball.GetSpeed(), 0.15f);
  // Buoyancy balances gravity with the ball 0.05 above the surface.
  EXPECT_NEAR(ball.transform().position().y, 10.05f, 0.15f);
  EXPECT_EQ(ball.waterRingsRequested, 1);

  // The same slow speed counts as rest in water, not on ground.
  ball.rigidBody->SetVelocity({0.1f, 0, 0});
  ball.timeSlow = 1.0f;
  EXPECT_TRUE(ball.HasRollOut());
  ball.isInWater = false;
  EXPECT_FALSE(ball.HasRollOut());
}

TEST(GameBall, NeverRestsOrBrakesOnANonStopBody) {
  // The same short hop onto a moving-platform body, tagged "NonStop" or not.
  for (const bool nonStop : {true, false}) {
    SCOPED_TRACE(nonStop);
    Stage stage;
    platform::GameObject& board = stage.Box({0, -0.5f, 0}, {40, 1, 4});
    if (nonStop) board.SetTag("NonStop");
    auto* body = board.AddComponent<platform::Rigidbody>();
    body->isKinematic = true;
    Ball& ball = stage.MakeBall({0, 0.6f, 0}, {}, 0.2f);
    stage.world().RunFrames(1);
    ball.Shoot(90, 8);
    float maxDrag = 0.0f;
    const bool rested = stage.Until([&] {
      maxDrag = std::max(maxDrag, ball.rigidBody->drag);
      return ball.HasRollOut();
    }, 8.0f);
    EXPECT_EQ(rested, !nonStop);
    EXPECT_EQ(ball.allowRollOut, !nonStop);
    if (nonStop) {
      EXPECT_FLOAT_EQ(maxDrag, 0.2f) << "never braked";
    } else {
      EXPECT_GT(maxDrag, 0.2f) << "braked before resting";
    }
  }
}

TEST(GameBall, WindPushesOnlyAfterTheKickAndNotUnderShelter) {
  struct Case {
    const char* what;
    bool kicked;
    bool sheltered;
    float resilence;
    float expectedVx;  // after one second
  };
  // Force wind × 0.25 × resilience on a 1 kg ball for 1 s.
  const Case cases[] = {
      {"before the kick", false, false, 1.0f, 0.0f},
      {"after the kick", true, false, 1.0f, 2.5f},
      {"resilient type", true, false, 0.5f, 1.25f},
      {"under shelter", true, true, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage;
    SkinValues values;
    values.windResilence = c.resilence;
    Ball& ball = stage.MakeBall({0, 50, 0}, values);
    ball.wind = 10;
    ball.windMask = 1 << 11;
    if (c.sheltered) stage.Box({0, 50, 0}, {200, 200, 4}, Material(0, 0), "", true, 11);
    ball.rigidBody->useGravity = false;
    ball.Freeze(false);
    if (c.kicked) ball.Shoot(90, 0);
    stage.world().RunFrames(50);
    EXPECT_NEAR(stage.velocity().x, c.expectedVx, 0.03f);
  }
}

TEST(GameBall, LockCheckRaysReachOnePointSixBesideTheBall) {
  Stage stage;
  Ball& ball = stage.MakeBall({0, 0.5f, 0});
  ball.Freeze(true);
  stage.Box({1.5f, 0.5f, 0}, {1, 1, 4});  // face at x = 1.0, from y = 0 to 1
  stage.Box({-2.5f, 0.5f, 0}, {1, 1, 4}); // face at x = -2.0: beyond reach
  platform::Physics::SyncTransforms();
  struct Case {
    Ball::BallLock side;
    float offset;
    bool hits;
    float distance;
  };
  const Case cases[] = {
      {Ball::BallLock::Right, 0.0f, true, 1.0f},
      {Ball::BallLock::Right, 0.4f, true, 1.0f},
      {Ball::BallLock::Right, 0.7f, false, 0.0f},  // above the block
      {Ball::BallLock::Left, 0.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    bool hits = !c.hits;
    EXPECT_NEAR(ball.RayHits(c.side, c.offset, hits), c.distance, 1e-3f);
    EXPECT_EQ(hits, c.hits);
  }
}

TEST(GameBall, TheExplosiveBallBlastsWhatLiesWithinFourUnits) {
  Stage stage;
  stage.Ground(Material(0.6f, 0.0f));
  // The debris pool far below the field: a blasted object is deactivated only where one exists.
  ASSERT_NE(stage.world().runtime().Instantiate("ExplosionManager", {0, -50, 0}, platform::Quaternion::identity()),
            nullptr);
  auto explodableAt = [&](float x) -> platform::GameObject& {
    platform::GameObject& go = stage.Box({x, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, Material(0, 0), "", true);
    go.AddComponent<Explodable>();
    return go;
  };
  SkinValues explosive;
  explosive.explodable = true;
  Ball& ball = stage.MakeBall({0, 0.5f, 0}, explosive);
  stage.world().RunFrames(1);
  ball.Shoot(90, 5);  // straight up and back onto the same spot
  const float landing = 0.0f;
  platform::GameObject& near = explodableAt(landing + 3.5f);
  platform::GameObject& far = explodableAt(landing + 4.6f);
  platform::GameObject& behind = explodableAt(landing - 3.0f);
  ASSERT_TRUE(stage.Until([&] { return ball.isBurst; }, 5.0f));
  EXPECT_EQ(ball.explosions, 1);
  EXPECT_EQ(ball.bounces, 0) << "an explosion is not a bounce";
  EXPECT_FALSE(near.activeSelf()) << "within the radius: blasted";
  EXPECT_FALSE(behind.activeSelf()) << "within the radius behind the ball: blasted";
  EXPECT_TRUE(far.activeSelf()) << "beyond the radius: untouched";
  EXPECT_EQ(ball.rigidBody->constraints, platform::RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(ball.IsOutOfGame());
}

// A standard shot at 45 degrees with strength 30 on flat, frictionless, unbouncy ground with a
// ball drag of d: it flies as a drag-damped projectile, keeps 0.4 of its x speed at the first
// bounce, slides on under drag while faster than 3, and once slower than 3 for 0.1 s brakes with
// a drag growing by 1.5 per second until it rests.
TEST(GameBall, AFortyFiveDegreeShotOfThirtyRestsWhereLaunchAndFirstBounceSay) {
  constexpr float d = 0.35f;
  Stage stage;
  stage.Ground(Material(0.0f, 0.0f));
  Ball& ball = stage.MakeBall({0, 0.5f, 0}, {}, d, Material(0.0f, 0.0f));
  stage.world().RunFrames(2);
  ball.Shoot(45, 30);
  ASSERT_TRUE(stage.Until([&] { return ball.HasRollOut(); }, 60.0f));
  const double restX = ball.transform().position().x;

  const double v0 = 30.0 * kLaunchFactor / std::sqrt(2.0);  // both components
  // Linear drag: x(t) = v0 (1 - e^-dt) / d, y(t) = (v0 + g/d)(1 - e^-dt) / d - g t / d.
  auto y = [&](double t) { return (v0 + kG / d) * (1 - std::exp(-d * t)) / d - kG * t / d; };
  double lo = 0.5, hi = 2 * v0 / kG;
  for (int i = 0; i < 60; ++i) (y((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
  const double landingTime = lo;
  const double flight = v0 * (1 - std::exp(-d * landingTime)) / d;
  const double afterBounce = 0.4 * v0 * std::exp(-d * landingTime);
  const double slow = std::min(afterBounce, 3.0);
  const double slide = (afterBounce - slow) / d;
  const double beforeBrake = slow * 0.1;
  double brake = 0;  // the integral of slow * e^-(d t + 0.75 t^2)
  for (double t = 0; t < 10; t += 1e-4) brake += slow * std::exp(-(d * t + 0.75 * t * t)) * 1e-4;
  const double expected = flight + slide + beforeBrake + brake;
  // The engine moves in steps of 0.02 s: the landing comes up to one step (0.25 m) late, and
  // the step that pushes the ball out of the ground takes some of its x speed (up to 15 %,
  // about 0.4 m of roll here). 1 m covers both on a 40 m shot; a wrong first-bounce factor or
  // launch factor moves the ball by several metres.
  EXPECT_NEAR(restX, expected, 1.0) << "flight " << flight << ", then " << afterBounce << " m/s";
  EXPECT_EQ(ball.bounces, 1);
}

}  // namespace
}  // namespace kickabout::test
