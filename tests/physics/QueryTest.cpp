// Ray casts, sphere casts and overlaps: masks, triggers, buffers, meshes.
#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"

namespace physics_test {
namespace {

using Queries = PhysicsFixture;

// No collider exists yet, so the queries must cope without a world. Find comes last to show that
// the queries did not create one either.
TEST_F(Queries, NoWorldMeansNoHits) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  Collider* buf[2] = {};
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10, buf), 0);
  EXPECT_EQ(PhysicsWorld::Find(), nullptr);
}

TEST_F(Queries, RaysIgnoreLayersOutsideTheMask) {
  BoxCollider& near = Block("Near", {3, 0, 0}, {1, 1, 1}, 9);
  BoxCollider& far = Block("Far", {6, 0, 0}, {1, 1, 1}, 10);
  struct Case {
    uint32_t mask;
    Collider* expected;
    float distance;
  };
  // A box of size 1 centred at x = 3 has its front face at 3 - 0.5 = 2.5, and the one at 6 has it
  // at 5.5. With both layers in the mask the nearer box wins; with neither, the hit must keep a
  // null collider.
  const Case cases[] = {{Physics::kAllLayers, &near, 2.5f},
                        {Layers::Bit(10), &far, 5.5f},
                        {Layers::Bit(9) | Layers::Bit(10), &near, 2.5f},
                        {Layers::Bit(0) | Layers::Bit(8), nullptr, 0}};
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come out in world units (2.5,
    // not 1.25), so the query has to normalise it.
    bool got = Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, 100, c.mask);
    EXPECT_EQ(got, c.expected != nullptr) << c.mask;
    EXPECT_EQ(hit.collider, c.expected) << c.mask;
    if (got) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
      EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
      EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    }
  }
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.0f));  // too short
  std::vector<RaycastHit> all = Physics::RaycastAll({10, 0, 0}, {-1, 0, 0});
  ASSERT_EQ(all.size(), 2u);
  // Seen from x = 10, Far's face at 6.5 is 3.5 away and Near's at 3.5 is 6.5 away. Near was
  // created first, so this order shows sorting by distance, not by creation.
  EXPECT_EQ(all[0].collider, &far);
  EXPECT_EQ(all[1].collider, &near);
}

TEST_F(Queries, TriggerInteractionAndTheGlobalSwitch) {
  BoxCollider& zone = Block("Zone", {3, 0, 0}, {1, 1, 1});
  zone.SetIsTrigger(true);
  Block("Wall", {6, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &zone);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "Wall");
  // Calls that name no trigger interaction follow this switch. An explicit Ignore or Collide
  // overrides it, as the casts on both sides of this line show.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Wall");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, &zone);
}

TEST_F(Queries, RaysFromInsideABodyDoNotHitIt) {
  Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, 8);
  // Without gravity the ball stays centred on the origin during the frame, so the first ray really
  // starts inside it.
  ball.useGravity = false;
  Block("Ground", {0, -2, 0}, {10, 1, 10});
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ball.transform().position(), {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Ground");
  // Ground's top is at -2 + 0.5 = -1.5. The second ray starts outside the ball, at y = 3, and
  // meets its top at 0.5, hence 2.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), &ball);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(Queries, OverlapsFillTheBufferAndCount) {
  BoxCollider& a = Block("A", {0, 0, 0}, {1, 1, 1}, 9);
  BoxCollider& b = Block("B", {1.2f, 0, 0}, {1, 1, 1}, 9);
  Block("C", {0, 0, 5}, {1, 1, 1}, 9);
  Block("D", {0, 1.2f, 0}, {1, 1, 1}, 12);
  Collider* buf[4] = {};
  // The sphere spans x from 0.1 to 1.1, so it reaches A (which ends at 0.5) and B (which starts at
  // 0.7).
  EXPECT_EQ(Physics::OverlapSphere({0.6f, 0, 0}, 0.5f, buf, Layers::Bit(9)), 2);
  EXPECT_EQ(buf[0], &a);
  EXPECT_EQ(buf[1], &b);
  // With room for one collider the result is 1, not 2: the return value counts what was written,
  // not all that overlaps.
  EXPECT_EQ(Physics::OverlapSphere({0.6f, 0, 0}, 0.5f, std::span<Collider*>(buf, 1), Layers::Bit(9)), 1);
  EXPECT_EQ(buf[0], &a);
  // Raised to y = 0.3, the sphere also reaches D: the gap is 0.1 in x and 0.4 in y, about 0.41 and
  // so below the radius. No mask is passed, so D's layer 12 counts too.
  EXPECT_EQ(Physics::OverlapSphere({0.6f, 0.3f, 0}, 0.5f, buf), 3);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2.5f}, 0.5f, buf), 0);
  // The second argument holds half extents: 2.5 along z covers 0 to 5 and reaches both boxes,
  // while 1.0 covers only 1.5 to 3.5, between A's face at 0.5 and C's at 4.5.
  EXPECT_EQ(Physics::OverlapBox({0, 0, 2.5f}, {0.5f, 0.5f, 2.5f}, buf), 2);  // A and C
  EXPECT_EQ(Physics::OverlapBox({0, 0, 2.5f}, {0.5f, 0.5f, 1.0f}, buf), 0);
  EXPECT_TRUE(Physics::CheckSphere({1.2f, 0, 0}, 0.1f));
  // Turned by 45 degrees, a thin box reaches a corner it would miss upright.
  EXPECT_EQ(Physics::OverlapBox({2.5f, 1.5f, 0}, {0.1f, 1.45f, 0.1f}, buf, Quaternion::identity(), Layers::Bit(9)), 0);
  // The turn moves the lower end of the long axis to about (1.475, 0.475), since 1.45 * 0.707 =
  // 1.025 is taken from both x and y. That is just inside B, whose corner is at (1.7, 0.5).
  // Upright, the box stays beyond x = 2.4.
  EXPECT_EQ(Physics::OverlapBox({2.5f, 1.5f, 0}, {0.1f, 1.45f, 0.1f}, buf, Quaternion::Euler(0, 0, -45), Layers::Bit(9)), 1);
  EXPECT_EQ(buf[0], &b);
}

TEST_F(Queries, SphereCastReportsHowFarTheCentreTravelled) {
  Block("Wall", {5, 0, 0}, {1, 4, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, 20));
  // The wall's face is at 4.5 and the centre stops one radius before it, at 4.0, while the hit
  // point lies on the face itself. The later cast at y = 3 has its underside at 2.5, above the
  // wall's top at 2.
  EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
  EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2f);
  EXPECT_FALSE(Physics::SphereCast({0, 3, 0}, 0.5f, {1, 0, 0}, hit, 20));  // passes above
}

// A floor of two triangles facing up, 4 x 4 around the origin.
MeshCollider& MeshFloor(GameObject& go) {
  auto* m = go.AddComponent<MeshCollider>();
  // Winding decides which side is the front: in the order 0, 2, 1 the cross product of the edges
  // points to +y. Swapping two indices would turn the floor into a back face for rays from above.
  m->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2});
  return *m;
}

TEST_F(Queries, MeshCollidersCollideAndReportTheirTriangles) {
  GameObject& floor = Make("Floor", {0, 1, 0});
  MeshCollider& mesh = MeshFloor(floor);
  Rigidbody& ball = Ball("Ball", {1, 3, 0.5f});
  // Three seconds, enough for the ball to fall and settle one radius above the floor at y = 1.
  Frames(150);
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.01f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-1, 5, 0.5f}, {0, -1, 0}, hit, 10, Layers::Bit(0)));
  EXPECT_EQ(hit.collider, &mesh);
  // The vertices are at local y = 0 and the object stands at y = 1, so the distance of 5 - 1 = 4
  // shows that the transform is applied. The ray at x = -1 also passes clear of the ball at x = 1.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // Triangle 0 is (0, 2, 1): the x > z half; triangle 1 the other half.
  EXPECT_EQ(hit.triangleIndex, 1);
  ASSERT_TRUE(Physics::Raycast({1.8f, 5, -1.0f}, {0, -1, 0}, hit, 10, Layers::Bit(0)));
  EXPECT_EQ(hit.collider, &mesh);
  EXPECT_EQ(hit.triangleIndex, 0);

  // From below the floor is a back face: hit only when asked to.
  EXPECT_FALSE(Physics::Raycast({-1, 0, 0.5f}, {0, 1, 0}, hit, 10, Layers::Bit(0)));
  Physics::SetQueriesHitBackfaces(true);
  ASSERT_TRUE(Physics::Raycast({-1, 0, 0.5f}, {0, 1, 0}, hit, 10, Layers::Bit(0)));
  EXPECT_EQ(hit.collider, &mesh);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST_F(Queries, MeshChangedFromCodeAndBadIndicesAreDropped) {
  GameObject& floor = Make("Floor", {0, 0, 0});
  MeshCollider& mesh = MeshFloor(floor);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, 5, -0.5f}, {0, -1, 0}, hit));
  // Raise it by 2 and add a triangle with a bad index.
  mesh.SetMesh({{-2, 2, -2}, {2, 2, -2}, {2, 2, 2}, {-2, 2, 2}}, {0, 2, 1, 0, 3, 2, 0, 1, 9});
  ASSERT_TRUE(Physics::Raycast({0.5f, 5, -0.5f}, {0, -1, 0}, hit));
  // The new mesh counts at once, with no frame or sync between: 5 - 2 = 3. Index 9 lies outside
  // the four vertices, and dropping its triangle must leave the two good ones in place.
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  mesh.SetMesh({}, {});
  EXPECT_FALSE(Physics::Raycast({0.5f, 5, -0.5f}, {0, -1, 0}, hit));
}

TEST_F(Queries, MovedStaticCollidersAreFoundWhereTheyAreAfterTheStep) {
  BoxCollider& door = Block("Door", {3, 0, 0}, {1, 1, 1});
  Block("Wall", {8, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &door);
  door.transform().SetPosition({3, 5, 0});
  Frames(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Wall");
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &door);
  // Moved and cast at once, as a tool does between steps.
  door.transform().SetPosition({3, -5, 0});
  // The cast still sees the door at y = 5, where the last step left it. A moved transform reaches
  // the queries only through a step or SyncTransforms, while destroying the object takes effect at
  // once.
  EXPECT_EQ(Physics::Raycast({0, -5, 0}, {1, 0, 0}, hit), false);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, -5, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &door);
  rt.DestroyImmediate(&door.gameObject());
  EXPECT_FALSE(Physics::Raycast({0, -5, 0}, {1, 0, 0}, hit));
}

TEST_F(Queries, BallRollsOverTheSeamsOfFlushGround) {
  // 40 half-metre pieces along x, as one mesh or as boxes; a rolling ball must not hop at the
  // seams (a mesh still lets it rise a little at some vertices).
  struct Case {
    bool mesh;
    float maxHop;
  };
  for (const Case& c : {Case{true, 0.05f}, Case{false, 0.005f}}) {
    GameObject& ground = Make("Ground", {0, 0, 0});
    if (c.mesh) {
      std::vector<Vector3> v;
      std::vector<int> t;
      for (int i = 0; i <= 40; ++i) {
        v.push_back({i * 0.5f, 0, -1});
        v.push_back({i * 0.5f, 0, 1});
      }
      for (int i = 0; i < 40; ++i) {
        int a = 2 * i;
        // Vertices 2i and 2i + 1 are the two edges of the strip at one x, so a piece uses a to a +
        // 3. Both triangles wind so that they face up.
        t.insert(t.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
      }
      ground.AddComponent<MeshCollider>()->SetMesh(v, t);
    } else {
      // Centre y -0.5 and height 1 put the tops at y = 0, level with the mesh. Parenting the
      // pieces to ground lets the single destroy at the end of the case remove them all.
      for (int i = 0; i < 40; ++i)
        Block("Piece", {i * 0.5f + 0.25f, -0.5f, 0}, {0.5f, 1, 2}).transform().SetParent(&ground.transform());
    }
    Rigidbody& ball = Ball("Ball", {1, 0.25f, 0}, 0.25f);
    ball.constraints = RigidbodyConstraints::FreezePositionZ;
    // Rolling at 8 * 5/7 = 5.7 m/s with a radius of 0.25 needs about 23 rad/s.
    ball.maxAngularVelocity = 100;  // let it roll freely: the usual limit would brake it
    ball.SetVelocity({8, 0, 0});
    float highest = 0;
    // Stops short of the strip's end at x = 20, where the ball would fall off.
    for (int i = 0; i < 100 && ball.transform().position().x < 19; ++i) {
      Frames(1);
      highest = std::max(highest, ball.transform().position().y - 0.25f);
    }
    // Sliding turns into rolling at 5/7 of the speed: about 12 m in the 2 s.
    EXPECT_GT(ball.transform().position().x, 11.5f) << (c.mesh ? "mesh" : "boxes");
    EXPECT_LT(highest, c.maxHop) << (c.mesh ? "mesh" : "boxes");
    // Both cases use the same place, so the first ground and ball must be gone before the second
    // is built.
    rt.DestroyImmediate(&ground);
    rt.DestroyImmediate(&ball.gameObject());
  }
}

TEST_F(Queries, GameLayersHaveTheirNames) {
  // Masks in content are built from these names.
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("IgnoreRaycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("Ball"), 8);
  EXPECT_EQ(Layers::NameToLayer("Ground"), 9);
  EXPECT_EQ(Layers::GetMask({"Ground", "Walls"}), Layers::Bit(9) | Layers::Bit(10));
  // Rays that use the default mask must skip layer 2.
  EXPECT_EQ(Physics::kDefaultRaycastLayers & Layers::Bit(Layers::NameToLayer("IgnoreRaycast")), 0u);
}

}  // namespace
}  // namespace physics_test
