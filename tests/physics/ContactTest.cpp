// Contacts and triggers: materials, hooks and their order, removal, the layer matrix.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Contacts = PhysicsFixture;

TEST(PhysicMaterialCombine, StrongerModeWins) {
  using M = PhysicMaterialCombine;
  struct Case {
    M a, b;
    float expected;  // combining 0.8 with 0.2
  };
  // The pairs fix the ranking Average, Minimum, Multiply, Maximum, from weakest to strongest. With
  // 0.8 and 0.2 the modes give 0.5, 0.2, 0.16 and 0.8, so each result shows which mode was used.
  const Case cases[] = {{M::Average, M::Average, 0.5f},  {M::Average, M::Minimum, 0.2f},
                        {M::Multiply, M::Minimum, 0.16f}, {M::Maximum, M::Multiply, 0.8f},
                        {M::Average, M::Maximum, 0.8f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.8f, c.a, 0.2f, c.b), c.expected);
    // Swapping the two sides must not change the result, since the order of the colliders in a
    // pair carries no meaning.
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, c.b, 0.8f, c.a), c.expected);
  }
}

// Highest point of the ball's bottom after its first bounce, dropped with its bottom at `drop`.
float FirstBounceHeight(Runtime& rt, float drop, PhysicMaterial ballMat, PhysicMaterial groundMat) {
  GameObject& g = rt.CreateGameObject("Ground");
  // The box is 1 m high, so its top face lies at y = 0, and the ball's centre less 0.5 is the gap
  // under it.
  g.transform().SetPosition({0, -0.5f, 0});
  auto* box = g.AddComponent<BoxCollider>();
  box->SetSize({10, 1, 10});
  box->material = groundMat;
  GameObject& b = rt.CreateGameObject("Ball");
  b.transform().SetPosition({0, drop + 0.5f, 0});
  auto* rb = b.AddComponent<Rigidbody>();
  auto* sphere = b.AddComponent<SphereCollider>();
  sphere->material = ballMat;
  bool bounced = false;
  float best = 0;
  for (int i = 0; i < 400; ++i) {
    rt.RunFrame();
    // The ball only falls before its first impact, so upward speed marks the bounce; the 0.5
    // threshold ignores small jitter.
    if (rb->velocity().y > 0.5f) bounced = true;
    if (bounced) {
      best = std::max(best, b.transform().position().y - 0.5f);
      // The first downward speed after the bounce means the top has passed, so later, lower
      // bounces are not looked at. If the ball does not bounce, the loop runs out and the result
      // is 0.
      if (rb->velocity().y < 0) break;
    }
  }
  return best;
}

TEST_F(Contacts, BouncinessHalfAgainstHalfReturnsAQuarterOfTheDrop) {
  PhysicMaterial m;
  m.bounciness = 0.5f;
  const float drop = 4.0f;
  float h = FirstBounceHeight(rt, drop, m, m);
  // Height goes with the square of the speed. A combined bounciness of 0.5 halves the speed, so a
  // 4 m drop returns 1 m, with 8% allowed for stepping and for sampling the top once a frame.
  EXPECT_NEAR(h, drop * 0.25f, drop * 0.25f * 0.08f);
}

TEST_F(Contacts, BounceUsesTheCombineMode) {
  PhysicMaterial ball, ground;
  ball.bounciness = 0.9f;
  ball.bounceCombine = PhysicMaterialCombine::Maximum;
  ground.bounciness = 0.1f;
  const float drop = 3.0f;
  float h = FirstBounceHeight(rt, drop, ball, ground);
  // Maximum outranks the ground's default mode, so the larger value, 0.9, applies: 0.9 squared is
  // 0.81, and 3 m returns 2.43 m.
  EXPECT_NEAR(h, drop * 0.81f, drop * 0.81f * 0.08f);  // Bullet alone would multiply: 0.09
}

TEST_F(Contacts, ContactReportsOtherSidePointsNormalAndImpactVelocity) {
  BoxCollider& ground = Block("Ground", {0, -0.5f, 0}, {10, 1, 10});
  auto* groundRec = ground.gameObject().AddComponent<HookRecorder>();
  Rigidbody& ball = Ball("Ball", {0, 2.5f, 0});
  auto* ballRec = ball.gameObject().AddComponent<HookRecorder>();
  // Stops at the frame of the first contact, so the recorded data is still that of the impact. The
  // cap of 100 frames keeps a missed contact from hanging the test.
  for (int i = 0; i < 100 && ballRec->collisionEnter == 0; ++i) Frames(1);
  ASSERT_EQ(ballRec->collisionEnter, 1);
  EXPECT_EQ(groundRec->collisionEnter, 1);
  EXPECT_EQ(ballRec->lastEnter.collider(), &ground);
  // The ground has a collider but no Rigidbody, so the ball's report carries a null body, while
  // the ground's report names the ball's.
  EXPECT_EQ(ballRec->lastEnter.rigidbody(), nullptr);
  EXPECT_EQ(groundRec->lastEnter.rigidbody(), &ball);
  ASSERT_FALSE(ballRec->lastEnterContacts.empty());
  const ContactPoint& cp = ballRec->lastEnterContacts[0];
  EXPECT_NEAR(cp.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_EQ(cp.thisCollider, ball.GetComponent<SphereCollider>());
  EXPECT_EQ(cp.otherCollider, &ground);
  EXPECT_NEAR(cp.point.y, 0.0f, 0.2f);
  EXPECT_NEAR(groundRec->lastEnterContacts[0].normal.y, -1.0f, 1e-3f);
  // Impact speed after falling 2 m is about 6.3 m/s: the other side (static) moves up relative to us.
  EXPECT_NEAR(ballRec->lastEnter.relativeVelocity().y, std::sqrt(2 * 9.81f * 2.0f), 0.5f);
  // The ball has the default material and should stay down, so further frames add stay events and
  // no exit.
  Frames(5);
  EXPECT_GT(ballRec->collisionStay, 0);
  EXPECT_EQ(ballRec->collisionExit, 0);
}

/// Throws its body upwards from the first contact on.
class Launcher : public Component {
  KB_COMPONENT(Launcher, Component)
 public:
  // Writes the velocity from inside the hook, which is the moment the test below is about.
  void OnCollisionEnter(const Collision&) override { GetComponent<Rigidbody>()->SetVelocity({2, 7, 0}); }
};

TEST_F(Contacts, VelocitySetInAContactHookReplacesTheSolverResponse) {
  Block("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody& ball = Ball("Ball", {0, 1.5f, 0});
  ball.gameObject().AddComponent<Launcher>();
  auto* rec = ball.gameObject().AddComponent<HookRecorder>();
  for (int i = 0; i < 100 && rec->collisionEnter == 0; ++i) Frames(1);
  ASSERT_EQ(rec->collisionEnter, 1);
  // Exact equality: nothing may touch the velocity between the hook and the end of that frame. The
  // next step then takes off one step of gravity, 9.81 * 0.02, about 0.2.
  EXPECT_EQ(ball.velocity(), (Vector3{2, 7, 0}));
  Frames(1);
  EXPECT_NEAR(ball.velocity().x, 2.0f, 0.05f);
  EXPECT_NEAR(ball.velocity().y, 7.0f - 9.81f * kDt, 0.05f);
}

TEST_F(Contacts, SpherePassingThroughATriggerEntersAndExitsOnce) {
  BoxCollider& gate = Block("Gate", {5, 0, 0}, {1, 3, 3});
  gate.SetIsTrigger(true);
  auto* gateRec = gate.gameObject().AddComponent<HookRecorder>();
  Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.25f);
  ball.useGravity = false;
  ball.SetVelocity({10, 0, 0});
  auto* ballRec = ball.gameObject().AddComponent<HookRecorder>();
  // At 0.2 m per step the ball covers 20 m. It overlaps the gate from x = 4.25 to 5.75, about
  // seven steps, so at least one stay event must arrive between enter and exit.
  Frames(100);
  EXPECT_GT(ball.transform().position().x, 15);
  for (HookRecorder* r : {gateRec, ballRec}) {
    EXPECT_EQ(r->triggerEnter, 1);
    EXPECT_EQ(r->triggerExit, 1);
    EXPECT_GE(r->triggerStay, 1);
    EXPECT_EQ(r->collisionEnter, 0);
  }
  // The recorder counts stay events but leaves them out of its log, so the log shows just the
  // enter and the exit, in order.
  EXPECT_EQ(gateRec->log, (std::vector<std::string>{"tenter Ball", "texit Ball"}));
  EXPECT_NEAR(ball.velocity().x, 10.0f, 1e-4f);  // triggers do not push
}

TEST_F(Contacts, RemovedBodiesRaiseTheirExitEventsOnce) {
  for (const char* how : {"destroy", "deactivate", "disable collider"}) {
    BoxCollider& ground = Block("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundRec = ground.gameObject().AddComponent<HookRecorder>();
    // The zone spans y = -0.5 to 1.5 and so cuts into the ground too. Its enter count is still
    // expected to be 1, because two static colliders do not report each other.
    BoxCollider& zone = Block("Zone", {0, 0.5f, 0}, {2, 2, 2});
    zone.SetIsTrigger(true);
    auto* zoneRec = zone.gameObject().AddComponent<HookRecorder>();
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
    Frames(10);
    ASSERT_EQ(groundRec->collisionEnter, 1) << how;
    ASSERT_EQ(zoneRec->triggerEnter, 1) << how;
    if (std::string(how) == "destroy") rt.Destroy(&ball.gameObject());
    else if (std::string(how) == "deactivate") ball.gameObject().SetActive(false);
    else ball.GetComponent<SphereCollider>()->SetEnabled(false);
    // Runs frames after the removal so the exit events can be delivered. The counts must then be
    // exactly 1, however many steps follow.
    Frames(10);
    EXPECT_EQ(groundRec->collisionExit, 1) << how;
    EXPECT_EQ(zoneRec->triggerExit, 1) << how;
    EXPECT_EQ(groundRec->collisionEnter, 1) << how;
    rt.DestroyImmediate(&ground.gameObject());
    rt.DestroyImmediate(&zone.gameObject());
    // In the destroy case the ball is already gone and its reference dangles, so it must not be
    // touched here.
    if (std::string(how) != "destroy") rt.DestroyImmediate(&ball.gameObject());
    Frames(1);
  }
}

TEST_F(Contacts, HooksGoToTheBodyObjectAndTheColliderObject) {
  Block("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& root = Make("Cart", {0, 2, 0});
  root.AddComponent<Rigidbody>();
  auto* rootRec = root.AddComponent<HookRecorder>();
  // The collider sits on a child while the Rigidbody is on the parent, so the two recorders are on
  // different objects and each should hear the one landing once.
  GameObject& wheel = rt.CreateGameObject("Wheel", &root.transform());
  wheel.transform().SetLocalPosition({0, -0.5f, 0});
  wheel.AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* wheelRec = wheel.AddComponent<HookRecorder>();
  Frames(150);
  EXPECT_EQ(rootRec->collisionEnter, 1);
  EXPECT_EQ(wheelRec->collisionEnter, 1);
  EXPECT_EQ(wheel.GetComponent<SphereCollider>()->attachedRigidbody(), root.GetComponent<Rigidbody>());
  EXPECT_NEAR(wheel.transform().position().y, 0.5f, 0.02f);  // the compound rests on the child
}

TEST_F(Contacts, IgnoredLayerPairsPassThrough) {
  Block("Ground", {0, -0.5f, 0}, {10, 1, 10}, 9);
  Rigidbody& ghost = Ball("Ghost", {-2, 1, 0}, 0.5f, 8);
  Rigidbody& solid = Ball("Solid", {2, 1, 0}, 0.5f, 12);
  // Set for (8, 9) and read back as (9, 8), since the matrix is symmetric. Layer 12 is not part of
  // the pair and still lands.
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Frames(60);
  // In 1.2 s of free fall the ghost drops about 7 m, far below the ground's underside at y = -1.
  EXPECT_LT(ghost.transform().position().y, -2.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.01f);
  // Clears the flag again, which also shows that ignoring a pair can be undone.
  Physics::IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST_F(Contacts, HooksRunInInstanceIdOrder) {
  // Three balls land in the same step; the ground's hooks name them in creation order.
  BoxCollider& ground = Block("Ground", {0, -0.5f, 0}, {20, 1, 10});
  auto* rec = ground.gameObject().AddComponent<HookRecorder>();
  // The x positions 4, -4 and 0 are deliberately out of order, so sorting by place would not give
  // the expected list.
  Ball("B1", {4, 2, 0});
  Ball("B2", {-4, 2, 0});
  Ball("B3", {0, 2, 0});
  Frames(60);
  std::vector<std::string> enters;
  for (const auto& l : rec->log)
    if (l.rfind("enter ", 0) == 0) enters.push_back(l);
  EXPECT_EQ(enters, (std::vector<std::string>{"enter B1", "enter B2", "enter B3"}));
}

/// Like a teleport hole: takes the entering collider out of the world inside the hook.
class Swallower : public Component {
  KB_COMPONENT(Swallower, Component)
 public:
  int swallowed = 0;
  // The collider is switched off first and its body looked up afterwards, so attachedRigidbody has
  // to answer for a disabled collider as well. A collider without a body is just disabled.
  void OnTriggerEnter(Collider& other) override {
    ++swallowed;
    other.SetEnabled(false);
    if (Rigidbody* rb = other.attachedRigidbody()) {
      rb->isKinematic = true;
      rb->SetVelocity(Vector3::zero());
    }
  }
};

TEST_F(Contacts, ColliderDisabledInsideAHookEndsItsPairsOnce) {
  BoxCollider& hole = Block("Hole", {3, 0, 0}, {1, 1, 1});
  hole.SetIsTrigger(true);
  // Added before the recorder on the same object, so the collider may already be off when the
  // recorder's turn comes; it must still hear the enter.
  auto* swallower = hole.gameObject().AddComponent<Swallower>();
  auto* holeRec = hole.gameObject().AddComponent<HookRecorder>();
  Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.25f);
  ball.useGravity = false;
  ball.SetVelocity({10, 0, 0});
  auto* ballRec = ball.gameObject().AddComponent<HookRecorder>();
  Frames(30);
  EXPECT_EQ(swallower->swallowed, 1);
  // Every component heard the enter, then the exit, once.
  EXPECT_EQ(holeRec->log, (std::vector<std::string>{"tenter Ball", "texit Ball"}));
  EXPECT_EQ(ballRec->log, (std::vector<std::string>{"tenter Hole", "texit Hole"}));
  EXPECT_FALSE(ball.GetComponent<SphereCollider>()->isRegistered());
  // Back on, somewhere else, the ball is an ordinary body again.
  ball.transform().SetPosition({0, 5, 0});
  // Undoes what Swallower did to the body, and turns on the gravity this test had switched off,
  // before the collider returns. Without both, the ball would not fall.
  ball.isKinematic = false;
  ball.useGravity = true;
  ball.GetComponent<SphereCollider>()->SetEnabled(true);
  Frames(10);
  EXPECT_LT(ball.transform().position().y, 5.0f);
  EXPECT_EQ(swallower->swallowed, 1);
}

TEST_F(Contacts, ReparentedColliderFollowsItsNewBody) {
  GameObject& cart = Make("Cart", {0, 5, 0});
  auto* cartBody = cart.AddComponent<Rigidbody>();
  cartBody->useGravity = false;
  GameObject& part = rt.CreateGameObject("Part", &cart.transform());
  auto* box = part.AddComponent<BoxCollider>();
  // No frame has run: adding the collider is enough to tie it to the Rigidbody on its parent.
  EXPECT_EQ(box->attachedRigidbody(), cartBody);
  part.transform().SetParent(nullptr);
  part.transform().SetPosition({10, 0, 0});
  // Gives physics a frame to take in the new parent and position before the body and the ray are
  // checked.
  Frames(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  RaycastHit hit;
  // The ray starts 5 m above the part's new place and points straight down. The cart is 10 m away,
  // so a hit on the box shows that its shape moved too.
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, box);
}

TEST_F(Contacts, FastBallDoesNotPassThroughAThinWall) {
  BoxCollider& wall = Block("Wall", {10, 0, 0}, {0.2f, 4, 4});
  wall.material.bounciness = 1.0f;
  Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.25f);
  ball.useGravity = false;
  ball.GetComponent<SphereCollider>()->material.bounciness = 1.0f;
  ball.SetVelocity({60, 0, 0});  // 1.2 m per step, six times the wall's thickness
  Frames(20);
  // A ball that slipped through would be at 20 * 1.2 = 24 m. The speed check below adds that it
  // was thrown back and not merely stopped.
  EXPECT_LT(ball.transform().position().x, 10.0f);
  EXPECT_LT(ball.velocity().x, -30.0f);  // it came back
}

TEST_F(Contacts, KinematicBodiesAndTheirTriggersReportOverlaps) {
  // A kinematic paddle with a trigger child sweeps through a static box.
  BoxCollider& post = Block("Post", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto* postRec = post.gameObject().AddComponent<HookRecorder>();
  GameObject& paddle = Make("Paddle", {0, 0, 0});
  paddle.AddComponent<Rigidbody>()->isKinematic = true;
  auto* paddleRec = paddle.AddComponent<HookRecorder>();
  GameObject& sensor = rt.CreateGameObject("Sensor", &paddle.transform());
  auto* sensorBox = sensor.AddComponent<BoxCollider>();
  sensorBox->SetIsTrigger(true);
  EXPECT_EQ(sensorBox->attachedRigidbody(), paddle.GetComponent<Rigidbody>());
  for (int i = 0; i < 100; ++i) {
    // Moved by hand 0.1 m per frame, from x = 0 to 9.9, so the sensor passes right through the
    // post, which spans 4.75 to 5.25.
    paddle.transform().SetPosition({i * 0.1f, 0, 0});
    Frames(1);
  }
  // The trigger travelled with its body, entered the static post once and left it once; both
  // the post and the body's object heard it.
  EXPECT_EQ(postRec->log, (std::vector<std::string>{"tenter Sensor", "texit Sensor"}));
  // The paddle has no collider of its own; it hears these events because its Rigidbody owns the
  // sensor's collider.
  EXPECT_EQ(paddleRec->triggerEnter, 1);
  EXPECT_EQ(paddleRec->triggerExit, 1);
}

}  // namespace
}  // namespace physics_test
