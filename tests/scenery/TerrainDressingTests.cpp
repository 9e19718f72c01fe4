// The terrain, goal and backdrop dressing on small hand-made levels: where the lip, the solid
// below raised ground and the wall faces end up, and that colliders stay as they were.
#include <gtest/gtest.h>

#include <memory>

#include "GameTestSupport.h"
#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/camera/GameCamera.h"
#include "scenery/CourseBackdrop.h"
#include "scenery/GoalDressing.h"
#include "scenery/SceneryMeshes.h"
#include "scenery/TerrainDressing.h"
#include "scenery/VertexShade.h"

using namespace platform;

namespace kickabout {
namespace {

/// World-space bounds of a renderer's mesh.
struct Box3 {
  Vector3 lo, hi;
};
Box3 WorldBounds(MeshRenderer& mr) {
  std::shared_ptr<const Mesh> m = mr.GetMesh();
  EXPECT_TRUE(m && !m->positions.empty());
  Box3 b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  if (!m) return b;
  const Matrix4x4 w = mr.transform().localToWorldMatrix();
  for (const Vector3& p : m->positions) {
    const Vector3 q = w.MultiplyPoint3x4(p);
    b.lo = Vector3::Min(b.lo, q);
    b.hi = Vector3::Max(b.hi, q);
  }
  return b;
}

MeshRenderer* ChildRenderer(GameObject& go, const char* name) {
  Transform* t = go.transform().Find(name);
  return t ? t->gameObject().GetComponent<MeshRenderer>() : nullptr;
}

class DressingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<test::GameWorld>();
    world_->runtime().CreateEmptyScene("DressingTest");
    level_ = &world_->runtime().CreateGameObject("Level");
    auto* lv = level_->AddComponent<Level>();
    GameObject& bottom = world_->runtime().CreateGameObject("BorderBottom", &level_->transform());
    bottom.transform().SetPosition({0, -5, 0});
    lv->borderBottom = &bottom.transform();
  }

  /// A box as the level writer makes it: an extruded rectangle and a collider of the same size.
  GameObject& AddBox(const char* name, Vector2 centre, Vector2 size, const char* material,
                     float rotZ = 0) {
    GameObject& go = world_->runtime().CreateGameObject(name, &level_->transform());
    go.transform().SetPosition({centre.x, centre.y, 0});
    if (rotZ != 0) go.transform().SetEulerAngles({0, 0, rotZ});
    auto* mr = go.AddComponent<MeshRenderer>();
    mr->mesh = MeshKind::Extruded;
    const float hx = size.x / 2, hy = size.y / 2;
    mr->outline = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    mr->depth = 4;
    auto* box = go.AddComponent<BoxCollider>();
    box->size = {size.x, size.y, 4};
    box->material.name = material;
    return go;
  }

  std::unique_ptr<test::GameWorld> world_;
  GameObject* level_ = nullptr;
};

TEST_F(DressingFixture, RaisedGroundGetsItsLipOnTopAndSolidBelowThePastTheBottomBorder) {
  GameObject& plateau = AddBox("Plateau", {10, 2}, {20, 4}, "Grass");  // top at y = 4
  GameObject& wall = AddBox("Wall", {25, 3}, {1, 6}, "Wood");
  auto* dressing = world_->runtime().CreateGameObject("Scenery").AddComponent<TerrainDressing>();
  dressing->Dress();
  EXPECT_EQ(dressing->groundCount(), 1);
  EXPECT_EQ(dressing->wallCount(), 1);

  // The solid reaches belowBorder under the bottom border (y = -5), and stops under the top.
  const Box3 soil = WorldBounds(*plateau.GetComponent<MeshRenderer>());
  EXPECT_NEAR(soil.lo.y, -5.0f - dressing->belowBorder, 1e-3f);
  EXPECT_LE(soil.hi.y, 4.0f);
  EXPECT_NEAR(soil.lo.x, 0.0f, 1e-3f);
  EXPECT_NEAR(soil.hi.x, 20.0f, 1e-3f);

  // The lip's top is the collider's top face (the ball rests on what the player sees), it hangs
  // over both ends, and goes down lipHeight (plus its shadow seam).
  MeshRenderer* lip = ChildRenderer(plateau, "Lip");
  ASSERT_NE(lip, nullptr);
  const Box3 l = WorldBounds(*lip);
  EXPECT_NEAR(l.hi.y, 4.0f, 1e-3f);
  EXPECT_NEAR(l.lo.x, -dressing->lipOverhang, 1e-3f);
  EXPECT_NEAR(l.hi.x, 20.0f + dressing->lipOverhang, 1e-3f);
  EXPECT_LT(l.lo.y, 4.0f - dressing->lipHeight + 1e-3f);
  EXPECT_GT(l.lo.y, 4.0f - dressing->lipHeight - 0.3f);
  EXPECT_LT(l.lo.z, -2.0f);  // wraps round the front edge

  // The wall shows a lighter face in front of its dark body, inside its outline.
  MeshRenderer* face = ChildRenderer(wall, "Face");
  ASSERT_NE(face, nullptr);
  const Box3 f = WorldBounds(*face);
  EXPECT_LT(f.lo.z, -2.0f);
  EXPECT_GT(f.lo.x, 24.5f);
  EXPECT_LT(f.hi.y, 6.0f);
  EXPECT_EQ(ChildRenderer(wall, "Lip"), nullptr);

  // Colliders are exactly as before: same size, same centre, nothing added.
  EXPECT_EQ(plateau.GetComponent<BoxCollider>()->size, (Vector3{20, 4, 4}));
  EXPECT_EQ(plateau.GetComponent<BoxCollider>()->center, (Vector3{0, 0, 0}));
  EXPECT_EQ(world_->runtime().FindObjectsOfType<Collider>(true).size(), 2u);
}

TEST_F(DressingFixture, TiltedPlanksKeepTheirShapeAndTriggersAreLeftAlone) {
  GameObject& plank = AddBox("Slope", {5, 3}, {8, 1}, "Grass", 20.0f);
  GameObject& trigger = AddBox("Trigger", {15, 1}, {2, 2}, "Grass");
  trigger.GetComponent<BoxCollider>()->isTrigger = true;
  auto* dressing = world_->runtime().CreateGameObject("Scenery").AddComponent<TerrainDressing>();
  dressing->Dress();
  EXPECT_EQ(dressing->groundCount(), 1);
  // The plank's solid stays within its own thickness (no column down to the border).
  const Box3 soil = WorldBounds(*plank.GetComponent<MeshRenderer>());
  EXPECT_GT(soil.lo.y, 0.0f);
  EXPECT_NE(ChildRenderer(plank, "Lip"), nullptr);
  EXPECT_EQ(ChildRenderer(trigger, "Lip"), nullptr);
}

TEST_F(DressingFixture, DressingTwiceChangesNothingMore) {
  GameObject& ground = AddBox("Ground", {0, -6}, {40, 12}, "Grass");
  auto* dressing = world_->runtime().CreateGameObject("Scenery").AddComponent<TerrainDressing>();
  dressing->Dress();
  const int children = ground.transform().childCount();
  EXPECT_GE(children, 1);
  dressing->Dress();
  EXPECT_EQ(ground.transform().childCount(), children);
}

TEST(TerrainDressingAlone, WithoutALevelItLogsAndDoesNothing) {
  test::GameWorld world;
  world.runtime().CreateEmptyScene("Empty");
  auto* dressing = world.runtime().CreateGameObject("Scenery").AddComponent<TerrainDressing>();
  dressing->Dress();
  EXPECT_TRUE(dressing->dressed());
  EXPECT_EQ(dressing->groundCount(), 0);
}

TEST_F(DressingFixture, PropsStandBehindTheLevelAwayFromStartAndGoal) {
  AddBox("Ground", {30, -6}, {80, 12}, "Grass");  // top at y = 0, x from -10 to 70
  auto* dressing = world_->runtime().CreateGameObject("Scenery").AddComponent<TerrainDressing>();
  dressing->props = {"PropRock"};
  dressing->propSpacing = 4;
  dressing->Dress();
  std::vector<VertexShade*> props = world_->runtime().FindObjectsOfType<VertexShade>(true);
  ASSERT_GT(props.size(), 5u);
  for (VertexShade* p : props) {
    const Vector3 at = p->transform().position();
    EXPECT_GE(at.z, dressing->propNearZ - 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    EXPECT_GE(std::fabs(at.x - 0.0f), dressing->propClearance);  // the start point is the origin
  }
  // Props bring no collider.
  EXPECT_EQ(world_->runtime().FindObjectsOfType<Collider>(true).size(), 1u);
}

TEST(SceneryMeshes, BevelledOutlineCutsTheTopCornersAndScatterRepeats) {
  const auto o = scenery::BevelledOutline({0, 0, 3, 1}, 0.2f, false);
  ASSERT_EQ(o.size(), 6u);
  EXPECT_EQ(o[0], (Vector2{0, 0}));
  EXPECT_EQ(o[3], (Vector2{2.8f, 1}));
  // A bevel bigger than a third of the smaller side is clamped.
  const auto c = scenery::BevelledOutline({0, 0, 3, 0.3f}, 5.0f, true);
  EXPECT_NEAR(c[0].x, 0.1f, 1e-5f);
  scenery::Scatter a(42), b(42), other(43);
  bool differs = false;
  for (int i = 0; i < 8; ++i) {
    const float x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
    differs |= x != other.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(CourseBackdropPicture, ComposesOverTheSkyGradientIntoAnOpaqueCopy) {
  // One column, bottom row first: opaque red, half-transparent white, fully transparent.
  const uint8_t px[12] = {255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 0, 0};
  auto picture = Texture::FromPixels(1, 3, px, false);
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->opaque());
  const Color bottom{0, 0, 1, 1}, top{0, 1, 0, 1};
  auto sky = CourseBackdrop::ComposeOverSky(*picture, bottom, top);
  ASSERT_NE(sky, nullptr);
  EXPECT_TRUE(sky->opaque());
  const auto& p = sky->pixels();
  EXPECT_EQ((std::vector<uint8_t>(p.begin(), p.begin() + 4)),
            (std::vector<uint8_t>{255, 0, 0, 255}));
  // Half white over the sky half way up (0, 0.5, 0.5).
  EXPECT_NEAR(p[4], 128, 2);
  EXPECT_NEAR(p[5], 191, 2);
  EXPECT_NEAR(p[6], 191, 2);
  // Nothing over the top row: the zenith colour.
  EXPECT_EQ((std::vector<uint8_t>(p.begin() + 8, p.end())), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST(VertexShadeProp, FootIsDarkerThanTheTop) {
  test::GameWorld world;
  world.runtime().CreateEmptyScene("Prop");
  GameObject& prop = world.runtime().CreateGameObject("Prop");
  GameObject& part = world.runtime().CreateGameObject("Part", &prop.transform());
  part.transform().SetLocalPosition({0, 1, 0});
  part.transform().SetLocalScale({1, 2, 1});
  auto* mr = part.AddComponent<MeshRenderer>();
  mr->mesh = MeshKind::Box;
  auto* shade = prop.AddComponent<VertexShade>();
  shade->footShade = 0.5f;
  shade->height = 2.0f;
  shade->Apply();
  std::shared_ptr<const Mesh> m = mr->GetMesh();
  ASSERT_EQ(m->colors.size(), m->positions.size());
  for (size_t i = 0; i < m->positions.size(); ++i) {
    const float want = m->positions[i].y < 0 ? 0.5f : 1.0f;  // local -0.5 is the foot at y = 0
    EXPECT_NEAR(m->colors[i].r, want, 1e-4f);
  }
}

}  // namespace
}  // namespace kickabout
