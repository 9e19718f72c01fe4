// Motion of single bodies: gravity, drag, freezes, the spin limit, forces and explosions.
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using BodyMotion = PhysicsFixture;

TEST_F(BodyMotion, OneStepPerFixedFrameAndWorldAddedOnDemand) {
  // Looked up before the first body is made, which shows that the fixture alone does not create
  // the world.
  EXPECT_EQ(PhysicsWorld::Find(), nullptr);
  Ball("Ball", {0, 5, 0});
  ASSERT_NE(PhysicsWorld::Find(), nullptr);
  Frames(10);
  EXPECT_EQ(PhysicsWorld::Find()->stepCount(), 10);
}

TEST_F(BodyMotion, SphereDroppedOnBoxRestsAtItsRadius) {
  Block("Ground", {0, -0.5f, 0}, {10, 1, 10});  // top face at y = 0
  for (float radius : {0.25f, 0.5f, 1.0f}) {
    Rigidbody& ball = Ball("Ball", {0, 3, 0}, radius);
    // 200 frames are 4 s. The longest fall, 2.75 m for the smallest ball, takes about 0.75 s, and
    // the rest is time to settle.
    Frames(200);
    EXPECT_NEAR(ball.transform().position().y, radius, 0.01f) << "radius " << radius;
    EXPECT_LT(ball.speed(), 0.05f);
    // Removed at once, so the next radius drops onto bare ground and not onto the previous ball.
    rt.DestroyImmediate(&ball.gameObject());
  }
}

TEST_F(BodyMotion, DragDividesVelocityEachStep) {
  Rigidbody& ball = Ball("Ball", {0, 0, 0});
  ball.useGravity = false;
  ball.drag = 2.0f;
  ball.SetVelocity({10, 0, 0});
  const int steps = 25;
  Frames(steps);
  // Each step divides the speed by 1 + 2 * 0.02 = 1.04, so 25 steps leave 10 / 1.04^25, about
  // 3.75. Continuous decay would give 10 / e, about 3.68, which the tight tolerance tells apart.
  float expected = 10.0f / std::pow(1.0f + 2.0f * kDt, static_cast<float>(steps));
  EXPECT_NEAR(ball.velocity().x, expected, expected * 1e-4f);
}

TEST_F(BodyMotion, AngularDragDividesSpinEachStep) {
  Rigidbody& ball = Ball("Ball", {0, 0, 0});
  ball.useGravity = false;
  ball.angularDrag = 1.0f;
  ball.SetAngularVelocity({0, 0, 5});
  Frames(10);
  // The same rule for spin: 5 / 1.02^10 is about 4.10.
  float expected = 5.0f / std::pow(1.0f + kDt, 10.0f);
  EXPECT_NEAR(ball.angularVelocity().z, expected, expected * 1e-4f);
}

TEST_F(BodyMotion, FlightWithoutDragFollowsTheParabola) {
  Rigidbody& ball = Ball("Ball", {0, 0, 0});
  ball.SetVelocity({5, 20, 0});
  Frames(50);  // 1 s
  const float t = 50 * kDt;
  Vector3 p = ball.transform().position();
  // The 1% slack on position is for stepwise gravity: adding it once a step can shift the height
  // by about 9.81 * 0.02 * 1 / 2 = 0.1 m after one second, against 0.15 m allowed at y = 15.1.
  // Velocity has no such error, so it is held to 1e-3 below.
  EXPECT_NEAR(p.x, 5 * t, 0.01f * 5 * t);
  float y = 20 * t - 0.5f * 9.81f * t * t;
  EXPECT_NEAR(p.y, y, 0.01f * y);
  EXPECT_NEAR(ball.velocity().y, 20 - 9.81f * t, 1e-3f);
}

TEST_F(BodyMotion, GravitySettingAndUseGravity) {
  Rigidbody& a = Ball("A", {0, 0, 0});
  Rigidbody& b = Ball("B", {5, 0, 0});
  b.useGravity = false;
  // Set after both bodies exist, so the new value has to reach bodies already in the world. One
  // second at -2 gives a speed of -2.
  Physics::SetGravity({0, -2, 0});
  EXPECT_EQ(Physics::gravity(), (Vector3{0, -2, 0}));
  Frames(50);
  EXPECT_NEAR(a.velocity().y, -2.0f, 1e-3f);
  EXPECT_EQ(b.velocity().y, 0.0f);
  EXPECT_EQ(b.transform().position().y, 0.0f);
}

TEST_F(BodyMotion, FrozenZStaysExactlyThroughContacts) {
  // A tilted block turns a straight fall into a sideways bounce that would push along z.
  BoxCollider& ramp = Block("Ramp", {0, 0, 0}, {4, 0.5f, 4});
  ramp.transform().SetRotation(Quaternion::Euler(25, 10, 30));
  Rigidbody& ball = Ball("Ball", {0.2f, 3, 0.3f});
  ball.constraints = RigidbodyConstraints::FreezePositionZ;
  ball.SetVelocity({1, 0, 4});  // the z part is dropped
  float z0 = ball.transform().position().z;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    // Compared exactly and after each step: a tolerance would hide slow drift, and a single check
    // at the end would miss a push that was later undone.
    ASSERT_EQ(ball.transform().position().z, z0) << "step " << i;
    ASSERT_EQ(ball.velocity().z, 0.0f);
  }
  EXPECT_GT(std::fabs(ball.transform().position().x - 0.2f), 0.5f);  // it did move
}

TEST_F(BodyMotion, FreezeAllHoldsTheBodyAndReleasingLetsItFall) {
  Rigidbody& ball = Ball("Ball", {0, 5, 0});
  ball.constraints = RigidbodyConstraints::FreezeAll;
  Frames(20);
  EXPECT_EQ(ball.transform().position(), (Vector3{0, 5, 0}));
  // Assigning the mask replaces it as a whole: x, y and the rotations come free while z stays
  // frozen. The body has to start falling again without any other call.
  ball.constraints = RigidbodyConstraints::FreezePositionZ;
  Frames(20);
  // 20 frames are 0.4 s, a fall of 0.785 m. The tolerance of 0.05 leaves room for the extra 0.04 m
  // or so that stepwise integration adds.
  EXPECT_NEAR(ball.transform().position().y, 5 - 0.5f * 9.81f * 0.4f * 0.4f, 0.05f);
}

TEST_F(BodyMotion, SpinNeverPassesItsLimit) {
  Rigidbody& ball = Ball("Ball", {0, 0, 0});
  ball.useGravity = false;
  ball.SetAngularVelocity({0, 0, -1500});
  // No frame has run yet, so the setter itself must apply the limit. It shortens the vector and
  // keeps its direction, hence the sign check below.
  EXPECT_NEAR(ball.angularVelocity().Magnitude(), Rigidbody::DEFAULT_MAX_ANGULAR_VELOCITY, 1e-4f);
  EXPECT_LT(ball.angularVelocity().z, 0.0f);
  for (float limit : {7.0f, 20.0f}) {
    ball.maxAngularVelocity = limit;
    for (int i = 0; i < 30; ++i) {
      // Torque goes in about z and y together, so the limit has to hold for the length of the spin
      // vector; clamping each axis alone would let the sum pass it.
      ball.AddTorque({0, 0, 1000});
      ball.AddTorque({0, 50, 0}, ForceMode::Impulse);
      Frames(1);
      ASSERT_LE(ball.angularVelocity().Magnitude(), limit * 1.0001f);
    }
    // The spin must end at the limit and not merely below it, which also shows that raising the
    // limit from 7 to 20 takes effect on a body already spinning.
    EXPECT_NEAR(ball.angularVelocity().Magnitude(), limit, limit * 1e-3f);
  }
}

TEST_F(BodyMotion, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float mass;
    float expectedVx;  // after one step of (4, 0, 0)
  };
  // A mass of 2 separates the modes that divide by mass from those that do not. With a step of
  // 0.02 the speeds are 0.04 for Force, 0.08 for Acceleration, 2 for Impulse and 4 for
  // VelocityChange.
  const Case cases[] = {{ForceMode::Force, 2, 4 * kDt / 2},
                        {ForceMode::Acceleration, 2, 4 * kDt},
                        {ForceMode::Impulse, 2, 4 / 2.0f},
                        {ForceMode::VelocityChange, 2, 4}};
  for (const Case& c : cases) {
    Rigidbody& b = Ball("B", {0, 0, 0});
    b.useGravity = false;
    b.mass = c.mass;
    b.AddForce({4, 0, 0}, c.mode);
    Frames(1);
    EXPECT_NEAR(b.velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    Frames(1);  // forces last one step only
    EXPECT_NEAR(b.velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    rt.DestroyImmediate(&b.gameObject());
  }
}

TEST_F(BodyMotion, ExplosionFallsOffLinearlyAndStopsAtItsRadius) {
  const float force = 100, radius = 5;
  const float distances[] = {1, 3, 4.5f, 6};
  std::vector<Rigidbody*> bodies;
  for (float d : distances) {
    // Each body sits d to the side of its own blast centre. The centres lie at z = 10, 30, 45 and
    // 60, at least 15 apart, so with a radius of 5 no blast reaches a neighbour.
    Rigidbody& b = Ball("B", {d, 0, 10 * d});
    b.useGravity = false;
    bodies.push_back(&b);
  }
  for (size_t i = 0; i < bodies.size(); ++i)
    bodies[i]->AddExplosionForce(force, {0, 0, 10 * distances[i]}, radius);
  Frames(2);  // the second step adds nothing
  for (size_t i = 0; i < bodies.size(); ++i) {
    float d = distances[i];
    // The push is full at the centre and zero at the radius: d = 1 gives 100 * 0.8 * 0.02 = 1.6, d
    // = 3 gives 0.8, d = 4.5 gives 0.2, and d = 6 lies outside.
    float expected = d > radius ? 0.0f : force * (1 - d / radius) * kDt;  // mass 1
    EXPECT_NEAR(bodies[i]->velocity().x, expected, 1e-4f) << "distance " << d;
    EXPECT_NEAR(bodies[i]->velocity().y, 0.0f, 1e-5f);
  }
  EXPECT_GT(bodies[0]->speed(), bodies[1]->speed());
  EXPECT_GT(bodies[1]->speed(), bodies[2]->speed());
  EXPECT_EQ(bodies[3]->speed(), 0.0f);
}

TEST_F(BodyMotion, OutsideMovesOfTheTransformTeleportTheBody) {
  Rigidbody& ball = Ball("Ball", {0, 0, 0});
  ball.useGravity = false;
  ball.SetVelocity({1, 0, 0});
  Frames(5);
  ball.transform().SetPosition({10, 10, 0});
  Frames(1);
  // The next step starts from the new place and keeps the old velocity: 10 + 1 * 0.02. If the body
  // ignored the move, it would be near x = 0.12.
  EXPECT_NEAR(ball.transform().position().x, 10 + kDt, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 10, 1e-5f);
}

TEST_F(BodyMotion, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
  GameObject& pusher = Make("Pusher", {-2, 0.5f, 0});
  auto* kb = pusher.AddComponent<Rigidbody>();
  kb->isKinematic = true;
  pusher.AddComponent<BoxCollider>();
  Block("Ground", {0, -0.5f, 0}, {40, 1, 10});
  Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
  auto* rec = pusher.AddComponent<HookRecorder>();
  Frames(10);
  for (int i = 0; i < 60; ++i) {
    // 0.05 m per frame is 2.5 m/s. Over 60 frames the pusher covers 3 m, from x = -2 to 1.
    pusher.transform().SetPosition(pusher.transform().position() + Vector3{0.05f, 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, -2 + 3.0f, 1e-4f);  // not moved by the solver
  EXPECT_GT(ball.transform().position().x, 1.2f);                   // pushed ahead of it
  EXPECT_EQ(rec->collisionEnter, 1);  // one long contact, not one per move
  // The move is carried out by the next step, so a frame has to run before the position is read.
  kb->MovePosition({5, 0.5f, 0});
  Frames(1);
  EXPECT_NEAR(pusher.transform().position().x, 5, 1e-4f);
}

TEST_F(BodyMotion, RestingBodiesFallAsleepAndWakeWhenPushed) {
  Block("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
  Frames(200);
  EXPECT_TRUE(ball.IsSleeping());
  ball.SetVelocity({0, 3, 0});
  // Checked before any frame runs: setting a velocity must wake the body by itself, or the
  // sleeping ball would stay where it is.
  EXPECT_FALSE(ball.IsSleeping());
  Frames(5);
  EXPECT_GT(ball.transform().position().y, 0.6f);
}

TEST_F(BodyMotion, EveryShapeRestsOnItsLowestPoint) {
  Block("Ground", {0, -0.5f, 0}, {40, 1, 10});
  struct Case {
    const char* shape;
    float restY;
  };
  // restY is the height of the object's origin at rest, which is half of each shape's height: 2 /
  // 2 for box and capsule, 0.4 for the hull, and 0.5 * 1.5 = 0.75 for the sphere scaled by 1.5.
  const Case cases[] = {{"box", 1.0f}, {"capsule", 1.0f}, {"hull", 0.4f}, {"scaled sphere", 0.75f}};
  float x = -15;
  for (const Case& c : cases) {
    GameObject& go = Make(c.shape, {x, 3, 0});
    // The 5 m spacing puts the shapes at x = -15, -10, -5 and 0, clear of each other and on the 40
    // m wide ground.
    x += 5;
    go.AddComponent<Rigidbody>();
    std::string s = c.shape;
    if (s == "box") {
      go.AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    } else if (s == "capsule") {
      auto* cap = go.AddComponent<CapsuleCollider>();
      cap->radius = 0.3f;
      cap->height = 2.0f;
    } else if (s == "hull") {
      std::vector<Vector3> v;
      // The three low bits of i pick the sign on x, y and z, which yields the eight corners of a
      // cube; i = 5 gives (0.4, -0.4, 0.4).
      for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? 0.4f : -0.4f, (i & 2) ? 0.4f : -0.4f, (i & 4) ? 0.4f : -0.4f});
      go.AddComponent<MeshCollider>()->SetMesh(v, {0, 1, 2});  // on a dynamic body: the hull of the corners
    } else {
      go.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
      go.AddComponent<SphereCollider>();
    }
    // Without this the tall box or capsule could tip over and rest at a lower height than
    // expected.
    go.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  }
  Frames(150);
  for (const Case& c : cases) {
    // The shape string doubles as the object's name, so it has to stay unique among the cases.
    GameObject* go = rt.Find(c.shape);
    ASSERT_NE(go, nullptr);
    EXPECT_NEAR(go->transform().position().y, c.restY, 0.015f) << c.shape;
    EXPECT_NEAR(go->GetComponent<Collider>()->bounds().min().y, 0.0f, 0.015f) << c.shape;
  }
}

TEST_F(BodyMotion, NonFiniteInputIsRefusedWithAMessage) {
  Rigidbody& ball = Ball("Ball", {0, 0, 0});
  ball.useGravity = false;
  ball.SetVelocity({1, 0, 0});
  LogCapture log;
  ball.SetVelocity({NAN, 0, 0});
  ball.AddForce({0, INFINITY, 0});
  // One message for each refused call. Neither call may change the body, so the speed of 1 set
  // earlier must survive the frames below.
  EXPECT_EQ(log.Count("non-finite", LogLevel::Error), 2);
  Frames(5);
  EXPECT_NEAR(ball.velocity().x, 1.0f, 1e-5f);
  EXPECT_TRUE(std::isfinite(ball.transform().position().y));
}

}  // namespace
}  // namespace physics_test
