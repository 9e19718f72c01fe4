// Welding, merging mesh colliders and removing hidden triangles with real ray casts.
#include <algorithm>
#include <cmath>

#include "CharToolsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "util/GameEngineMeshColliderCombine.h"

namespace chartools_test {
namespace {

using kickabout::GameEngineMeshColliderCombine;

// Checks three steps that turn many mesh colliders into one lean one: combining them, welding
// close vertices, and dropping triangles that lie hidden inside. The MergeVertices tests work on
// bare meshes and need no scene. The fixture tests build box colliders under a root, run
// CombineMeshes on the component there, and then clean up the collider it leaves on that same
// object. Welding and removal work on that combined mesh, so CombineMeshes has to come first, and
// without a mesh they only log.
TEST(MergeVertices, CoincidentCubeCornersBecomeOneVertexSharedByBothTriangles) {
  const Vector3 corner{0.5f, 0.5f, 0.5f};
  Mesh m;
  m.positions = {corner, {-0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},   // on the +z face
                 corner, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}};  // on the +x face
  m.uvs.assign(6, Vector2{0.25f, 0.75f});
  m.indices = {0, 1, 2, 3, 4, 5};
  GameEngineMeshColliderCombine::MergeVertices(m, 0.1f);
  // Only vertices 0 and 3 coincide, so six become five, and the second triangle now starts at
  // index 0 too.
  ASSERT_EQ(m.positions.size(), 5u);
  EXPECT_EQ(m.positions[0], corner);
  ASSERT_EQ(m.indices.size(), 6u);
  EXPECT_EQ(m.indices[0], 0u);
  EXPECT_EQ(m.indices[3], 0u);
  // Texture coordinates do not survive the weld, even though all six were equal here.
  EXPECT_TRUE(m.uvs.empty());
  ASSERT_EQ(m.normals.size(), 5u);
  // The shared corner's normal leans between the two faces (+z and +x).
  EXPECT_GT(m.normals[0].x, 0.1f);
  EXPECT_GT(m.normals[0].z, 0.1f);
}

TEST(MergeVertices, CornersGoToTheFirstKeptVertexNotTheNearestAndDroppedOnesDoNotChain) {
  struct Case {
    const char* what;
    std::vector<float> xs;            // vertex positions along x
    std::vector<uint32_t> expected;   // kept index of every vertex
    size_t keptCount;
  };
  // In the chain, 0.08 is dropped in favour of 0.0. Then 0.16 is compared with the kept 0.0 only,
  // is too far away, and stays as index 1. In the second case, 0.08 is nearer to 0.15 (0.07) than
  // to 0.0 (0.08) but still goes to 0.0, which was kept first.
  const Case cases[] = {
      {"chain: the third is near the dropped second only", {0.0f, 0.08f, 0.16f}, {0, 0, 1}, 2},
      {"between two kept: the first wins", {0.0f, 0.15f, 0.08f}, {0, 1, 0}, 2},
      {"exactly at the threshold welds", {0.0f, 0.1f}, {0, 0}, 1},
      {"far apart", {0.0f, 1.0f, 2.0f}, {0, 1, 2}, 3},
  };
  for (const Case& c : cases) {
    Mesh m;
    for (float x : c.xs) m.positions.push_back({x, 0.0f, 0.0f});
    // With index i pointing at vertex i, the indices after the weld show directly where each
    // vertex went. Zeros then fill up the last triangle. Triangles that collapse must stay in the
    // list, or the entries read below would shift.
    for (uint32_t i = 0; i < c.xs.size(); ++i) m.indices.push_back(i);
    while (m.indices.size() % 3) m.indices.push_back(0);
    // The tiny extra keeps rounding of the distance from deciding the case that lies right at 0.1.
    GameEngineMeshColliderCombine::MergeVertices(m, 0.1f + 1e-6f);
    EXPECT_EQ(m.positions.size(), c.keptCount) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(m.indices[i], c.expected[i]) << c.what << " vertex " << i;
  }
}

TEST(MergeVertices, ABoxWeldsToItsEightCorners) {
  Mesh box = Mesh::Box();
  ASSERT_GT(box.positions.size(), 8u);
  // This counts indices, three per triangle. Welding redirects them but must not remove any.
  const size_t triangles = box.indices.size();
  GameEngineMeshColliderCombine::MergeVertices(box, 0.1f);
  EXPECT_EQ(box.positions.size(), 8u);
  EXPECT_EQ(box.indices.size(), triangles);
  // A corner's normal combines several faces, so it has to be brought back to length one.
  for (const Vector3& n : box.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
}

class MeshColliderCombineTest : public CharToolsFixture {
 protected:
  /// A closed box of edge `size` as a static mesh collider.
  MeshCollider& BoxCollider(const std::string& name, Transform* parent, Vector3 position, float size) {
    GameObject& go = Make(name, parent, position);
    auto* c = go.AddComponent<MeshCollider>();
    Mesh box = Mesh::Box();
    std::vector<Vector3> vertices;
    // The box mesh has edge 1 around its centre, so size 4 puts the corners at plus and minus 2.
    for (const Vector3& v : box.positions) vertices.push_back(v * size);
    std::vector<int> tris(box.indices.begin(), box.indices.end());
    c->SetMesh(std::move(vertices), std::move(tris));
    return *c;
  }
};

TEST_F(MeshColliderCombineTest, ABoxInsideABoxLosesOnlyTheInnerTriangles) {
  // An unrelated closed room around everything: its inside faces must not count.
  BoxCollider("Room", nullptr, {1, 0, 0}, 30.0f);
  // The root is away from the origin, so mixing up world and local space would show in the
  // vertices.
  GameObject& root = Make("Level", nullptr, {2, 1, 0});
  MeshCollider& outer = BoxCollider("Outer", &root.transform(), {0, 0, 0}, 4.0f);
  // In the root's space this box spans x from 0 to 1, well within the outer box's -2 to 2, so all
  // of its faces are hidden.
  MeshCollider& inner = BoxCollider("Inner", &root.transform(), {0.5f, 0, 0}, 1.0f);
  MeshCollider& skipped = BoxCollider("Skipped", &root.transform(), {10, 0, 0}, 1.0f);
  auto* combine = root.AddComponent<GameEngineMeshColliderCombine>();
  combine->IgnoreMeshColliders = {&skipped};

  combine->CombineMeshes();
  auto* combined = root.GetComponent<MeshCollider>();
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->meshName, "MeshCollider Combine Instance");
  // Two boxes of 12 triangles. Room is not under the root and Skipped is on the ignore list, so
  // neither adds any.
  EXPECT_EQ(combined->triangleCount(), 24);
  EXPECT_EQ(combined->vertices.size(), 2 * Mesh::Box().positions.size());
  ASSERT_EQ(combine->combinedObjects.size(), 2u);
  EXPECT_EQ(combine->combinedObjects[0].get(), &outer.gameObject());
  EXPECT_EQ(combine->combinedObjects[1].get(), &inner.gameObject());
  // The source colliders are switched off, not destroyed, which lets ToggleMeshCollider bring them
  // back at the end.
  EXPECT_FALSE(outer.enabled());
  EXPECT_FALSE(inner.enabled());
  EXPECT_TRUE(skipped.enabled());

  {
    // The inner block ends this capture before the next one starts, so each check sees the output
    // of its own step.
    LogCapture log;
    combine->MergeVertices();
    // 32 of 48 is 66.67 percent, and the message cuts it to 66.
    EXPECT_TRUE(log.Contains("Verts reduced from 48 to 16\nRemoved 32 Verts (66%)")) << log.lines().size();
  }
  EXPECT_EQ(combined->vertices.size(), 16u);

  LogCapture log;
  EXPECT_TRUE(combine->RemoveHiddenTrianglesFromInside());
  EXPECT_TRUE(log.Contains("Triangles reduced from 24 to 12"));
  EXPECT_EQ(combined->meshName, "Combined_Meshes");
  EXPECT_EQ(combined->triangleCount(), 12);
  // The inner box's 8 vertices must go along with its triangles, leaving 8 of the 16.
  ASSERT_EQ(combined->vertices.size(), 8u);
  for (const Vector3& v : combined->vertices)  // only the outer box's corners are left
    EXPECT_TRUE(std::fabs(std::fabs(v.x) - 2) < 1e-4f && std::fabs(std::fabs(v.y) - 2) < 1e-4f &&
                std::fabs(std::fabs(v.z) - 2) < 1e-4f)
        << v.x << " " << v.y << " " << v.z;
  // Neither the object's position nor the global back-face setting may stay changed, as the latter
  // would alter every later query.
  EXPECT_EQ(root.transform().position(), (Vector3{2, 1, 0}));
  EXPECT_FALSE(Physics::queriesHitBackfaces());

  // The collider is back in place and solid from outside.
  RaycastHit hit;
  // The ray starts inside Room, 8 units in front of the combined box, and ends at z = 10, short of
  // Room's wall at 15. The disabled outer box has the same front face but must not be the one that
  // is hit.
  ASSERT_TRUE(Physics::Raycast({2, 1, -10}, {0, 0, 1}, hit, 20.0f, Physics::kAllLayers));
  EXPECT_EQ(hit.collider, combined);
  EXPECT_NEAR(hit.point.z, -2.0f, 1e-3f);

  // Nothing more to remove.
  EXPECT_FALSE(combine->RemoveHiddenTrianglesFromInside());
  EXPECT_EQ(combined->triangleCount(), 12);

  combine->ToggleMeshCollider(true);
  EXPECT_TRUE(outer.enabled());
  EXPECT_TRUE(inner.enabled());
  EXPECT_TRUE(combined->enabled());
}

// The root already has a collider, whose material name decides what is taken in. Of the five
// candidates, only one that matches by name, is not convex and is not ignored may be merged.
TEST_F(MeshColliderCombineTest, MergesInThisObjectsSpaceAndHonoursTheMaterial) {
  GameObject& root = Make("Level", nullptr, {5, 0, 0});
  root.transform().SetLocalScale({2, 2, 2});
  auto* own = root.AddComponent<MeshCollider>();
  own->material.name = "Grass";
  GameObject& group = Make("Group", nullptr, {0, 3, 0});
  MeshCollider& grass = BoxCollider("Grass", &group.transform(), {1, 0, 0}, 1.0f);
  grass.material.name = "Grass";
  MeshCollider& stone = BoxCollider("Stone", &group.transform(), {2, 0, 0}, 1.0f);
  stone.material.name = "Stone";
  MeshCollider& hull = BoxCollider("Hull", &group.transform(), {3, 0, 0}, 1.0f);
  hull.material.name = "Grass";
  // The name matches, so being convex is the only reason for this one to stay out.
  hull.convex = true;
  // Left out because it sits where an ignored collider of another group sits.
  GameObject& elsewhere = Make("Elsewhere", nullptr, {0, -5, 0});
  // Twin and Listed are at (4, 3, 0) and (4, -5, 0) in the world. They agree only in their local
  // position (4, 0, 0), so that is what the ignore list has to compare.
  MeshCollider& twin = BoxCollider("Twin", &group.transform(), {4, 0, 0}, 1.0f);
  twin.material.name = "Grass";
  MeshCollider& listed = BoxCollider("Listed", &elsewhere.transform(), {4, 0, 0}, 1.0f);
  auto* combine = root.AddComponent<GameEngineMeshColliderCombine>();
  combine->searchRoot = &group.transform();
  combine->IgnoreMeshColliders = {&listed};

  combine->CombineMeshes();
  ASSERT_EQ(combine->combinedObjects.size(), 1u);
  EXPECT_EQ(combine->combinedObjects[0].get(), &grass.gameObject());
  EXPECT_TRUE(stone.enabled());
  EXPECT_TRUE(hull.enabled());
  EXPECT_TRUE(twin.enabled());
  // The existing collider is reused, and its mesh holds Grass's vertices alone.
  ASSERT_EQ(own->vertices.size(), grass.vertices.size());
  // Grass's corner (1.5, 3.5, 0.5) in world space is ((1.5-5)/2, 3.5/2, 0.5/2) here.
  auto it = std::find_if(own->vertices.begin(), own->vertices.end(), [](Vector3 v) {
    return std::fabs(v.x + 1.75f) < 1e-4f && std::fabs(v.y - 1.75f) < 1e-4f && std::fabs(v.z - 0.25f) < 1e-4f;
  });
  EXPECT_NE(it, own->vertices.end());
}

// The object has no mesh collider at all. Both calls must return normally and leave messages in
// the log.
TEST_F(MeshColliderCombineTest, NoMeshMeansNothingToRemove) {
  GameObject& root = Make("Empty");
  auto* combine = root.AddComponent<GameEngineMeshColliderCombine>();
  LogCapture log;
  EXPECT_FALSE(combine->RemoveHiddenTrianglesFromInside());
  combine->MergeVertices();
  EXPECT_GE(log.Count("GameEngineMeshColliderCombine"), 2);
}

}  // namespace
}  // namespace chartools_test
