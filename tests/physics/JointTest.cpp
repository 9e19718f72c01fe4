// Hinge joints: motor, limits, spring, connected bodies.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint.h"

namespace physics_test {
namespace {

using Joints = PhysicsFixture;

// A 2 x 0.2 x 0.5 board hinged to the world at its centre, turning about +z.
HingeJoint& Board(PhysicsFixture& f, Runtime& rt, Vector3 pos) {
  (void)f;
  GameObject& go = rt.CreateGameObject("Board");
  go.transform().SetPosition(pos);
  go.AddComponent<Rigidbody>()->angularDrag = 0;
  go.AddComponent<BoxCollider>()->SetSize({2, 0.2f, 0.5f});
  auto* h = go.AddComponent<HingeJoint>();
  h->axis = {0, 0, 1};
  return *h;
}

TEST_F(Joints, MotorReachesItsTargetSpeedInEitherDirection) {
  for (float target : {90.0f, -120.0f}) {
    HingeJoint& h = Board(*this, rt, {0, 0, 0});
    h.useMotor = true;
    h.motor = {target, 50.0f, false};
    Frames(50);
    EXPECT_NEAR(h.velocity(), target, std::fabs(target) * 0.02f);
    // Positive speeds turn right-handedly about +z, and the angle follows the speed.
    Rigidbody* rb = h.GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->angularVelocity().z * Mathf::Rad2Deg, target, std::fabs(target) * 0.02f);
    float before = h.angle();
    Frames(5);
    EXPECT_GT((h.angle() - before) * target, 0.0f);
    // The pivot stays put while the board turns.
    EXPECT_NEAR(h.transform().position().Magnitude(), 0.0f, 0.01f);
    rt.DestroyImmediate(&h.gameObject());
  }
}

TEST_F(Joints, WeakMotorAndFreeSpin) {
  HingeJoint& h = Board(*this, rt, {0, 0, 0});
  h.useMotor = true;
  h.motor = {90.0f, 0.01f, false};  // far too weak to get there in a second
  Frames(50);
  EXPECT_LT(h.velocity(), 45.0f);
  EXPECT_GT(h.velocity(), 0.0f);
  // Spun faster than the target, a free-spinning motor does not brake.
  h.motor = {90.0f, 50.0f, true};
  h.GetComponent<Rigidbody>()->SetAngularVelocity({0, 0, 6});
  Frames(10);
  EXPECT_NEAR(h.velocity(), 6 * Mathf::Rad2Deg, 1.0f);
}

TEST_F(Joints, LimitsStopTheHinge) {
  HingeJoint& h = Board(*this, rt, {0, 0, 0});
  h.useLimits = true;
  h.limits = {-30, 20};
  h.useMotor = true;
  h.motor = {100, 50, false};
  Frames(100);
  EXPECT_NEAR(h.angle(), 20.0f, 2.0f);
  h.motor.targetVelocity = -100;
  Frames(100);
  EXPECT_NEAR(h.angle(), -30.0f, 2.0f);
}

TEST_F(Joints, SpringPullsTowardsItsTarget) {
  HingeJoint& h = Board(*this, rt, {0, 0, 0});
  h.useSpring = true;
  h.spring = {20.0f, 2.0f, 40.0f};
  Frames(400);
  EXPECT_NEAR(h.angle(), 40.0f, 1.5f);
}

TEST_F(Joints, LoadedSeeSawTiltsAndConnectedBodiesStayTogether) {
  HingeJoint& h = Board(*this, rt, {0, 0, 0});
  Rigidbody& weight = Ball("Weight", {0.8f, 1.0f, 0}, 0.2f);
  Frames(100);
  EXPECT_LT(h.angle(), -10.0f);  // the right end went down: clockwise about +z

  GameObject& arm = Make("Arm", {5, 0, 0});
  auto* armBody = arm.AddComponent<Rigidbody>();
  armBody->useGravity = false;
  arm.AddComponent<BoxCollider>();
  GameObject& hand = Make("Hand", {6, 0, 0});
  hand.AddComponent<Rigidbody>();
  hand.AddComponent<SphereCollider>()->SetRadius(0.3f);
  auto* hinge = hand.AddComponent<HingeJoint>();
  hinge->connectedBody = armBody;
  hinge->anchor = {-1, 0, 0};
  hinge->axis = {0, 0, 1};
  armBody->constraints = RigidbodyConstraints::FreezePosition;
  Frames(30);  // about a quarter of a swing
  EXPECT_TRUE(hinge->isConnected());
  // The hand swings down on its arm but keeps its distance from the pivot.
  EXPECT_NEAR(Vector3::Distance(hand.transform().position(), {5, 0, 0}), 1.0f, 0.02f);
  EXPECT_LT(hand.transform().position().y, -0.3f);
  // Without its connected body the hinge holds on to the world where it is.
  rt.Destroy(&arm);
  Frames(60);
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_NEAR(Vector3::Distance(hand.transform().position(), {5, 0, 0}), 1.0f, 0.05f);
  (void)weight;
}

}  // namespace
}  // namespace physics_test
