// The course scenery on the shipped levels: every level of every course, dressed through the
// real template of its course, keeps exactly the colliders and rigid bodies it has without it;
// and on a real level the sky, backdrop, goal and terrain show what the player should see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/camera/GameCamera.h"
#include "scenery/CourseBackdrop.h"
#include "scenery/GoalDressing.h"
#include "scenery/TerrainDressing.h"

using namespace platform;

namespace kickabout {
namespace {

const char* const kCourses[] = {"meadow", "seaside", "night"};

std::vector<std::string> AllLevels() {
  std::vector<std::string> out;
  for (const char* c : kCourses)
    for (int n = 1; n <= 9; ++n) out.push_back(std::string(c) + "_" + std::to_string(n));
  return out;
}

std::string CourseOf(const std::string& scene) { return scene.substr(0, scene.find('_')); }

/// Everything physics sees, as sorted lines: each collider's object, kind, shape, trigger flag
/// and world pose; each body's object, mass and kinematic flag.
std::vector<std::string> PhysicsSnapshot(Runtime& rt) {
  std::vector<std::string> out;
  char buf[512];
  for (Collider* c : rt.FindObjectsOfType<Collider>(true)) {
    float k[8] = {};
    c->ShapeKey(k);
    const Vector3 p = c->transform().position();
    std::snprintf(
        buf, sizeof buf, "collider %s %s [%g %g %g %g %g %g %g %g] trig=%d on=%d at %.3f %.3f %.3f",
        c->gameObject().name().c_str(), c->Type().name().c_str(), k[0], k[1], k[2], k[3], k[4],
        k[5], k[6], k[7], c->isTrigger ? 1 : 0, c->enabled() ? 1 : 0, p.x, p.y, p.z);
    out.emplace_back(buf);
  }
  for (Rigidbody* b : rt.FindObjectsOfType<Rigidbody>(true)) {
    std::snprintf(buf, sizeof buf, "body %s mass=%g kin=%d", b->gameObject().name().c_str(),
                  b->mass, b->isKinematic ? 1 : 0);
    out.emplace_back(buf);
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// The root objects that carry a course's scenery (its TerrainDressing), if the scene has them.
std::vector<GameObject*> SceneryRoots(Runtime& rt) {
  std::vector<GameObject*> out;
  for (TerrainDressing* d : rt.FindObjectsOfType<TerrainDressing>(true))
    out.push_back(&d->gameObject());
  return out;
}

/// Loads a level with or without its course scenery (placed from the template when the scene
/// does not have it yet) and plays it to the first aim.
struct LoadedLevel {
  test::GameWorld world;
  GameManagement* gm = nullptr;
  LoadedLevel(const std::string& scene, bool withScenery) {
    GameProfile::Initialize();
    if (!world.runtime().LoadScene(scene)) return;
    // Start hooks have not run yet: nothing is dressed before the first frame.
    std::vector<GameObject*> roots = SceneryRoots(world.runtime());
    if (!withScenery) {
      for (GameObject* r : roots) world.runtime().DestroyImmediate(r);
    } else if (roots.empty()) {
      EXPECT_NE(world.runtime().Instantiate("CourseScenery_" + CourseOf(scene)), nullptr);
    }
    gm = world.runtime().FindObjectOfType<GameManagement>();
    if (gm) world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; });
    world.RunFrames(5);
  }
};

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, SceneryAddsNoColliderNoBodyAndMovesNone) {
  const std::string scene = GetParam();
  std::vector<std::string> bare, dressed;
  int grounds = 0, goals = 0;
  {
    LoadedLevel plain(scene, false);
    ASSERT_NE(plain.gm, nullptr) << scene;
    bare = PhysicsSnapshot(plain.world.runtime());
  }
  {
    LoadedLevel withScenery(scene, true);
    ASSERT_NE(withScenery.gm, nullptr) << scene;
    dressed = PhysicsSnapshot(withScenery.world.runtime());
    auto* dressing = withScenery.world.runtime().FindObjectOfType<TerrainDressing>();
    ASSERT_NE(dressing, nullptr);
    EXPECT_TRUE(dressing->dressed());
    grounds = dressing->groundCount();
    auto* goalDressing = withScenery.world.runtime().FindObjectOfType<GoalDressing>();
    ASSERT_NE(goalDressing, nullptr);
    goals = goalDressing->Dress();  // already done at start: returns the count
  }
  EXPECT_FALSE(bare.empty());
  EXPECT_EQ(dressed, bare) << scene;
  EXPECT_GT(grounds, 0) << scene;
  EXPECT_EQ(goals, 1) << scene;
}

INSTANTIATE_TEST_SUITE_P(AllCourses, EveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

TEST(CourseScenery, ARealLevelShowsSkyBackdropGoalAndSolidGround) {
  LoadedLevel level("meadow_3", true);  // meadow_3: a raised plateau carries the goal
  ASSERT_NE(level.gm, nullptr);
  Runtime& rt = level.world.runtime();

  // Sky and backdrop: the game camera paints its gradient and has a backdrop sprite with the
  // course picture on it.
  auto* gameCamera = rt.FindObjectOfType<GameCamera>();
  ASSERT_NE(gameCamera, nullptr);
  auto* cam = gameCamera->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_GT(cam->skyBottom.b, cam->skyTop.r);  // a blue sky
  ASSERT_TRUE(gameCamera->spriteBackground);
  EXPECT_TRUE(gameCamera->spriteBackground->background);
  auto tex = gameCamera->spriteBackground->ResolveTexture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 1024);
  // The picture carries the sky: opaque, its empty top row in the zenith colour, so the camera
  // need not paint its own gradient below it.
  EXPECT_TRUE(tex->opaque());
  EXPECT_FALSE(cam->skyGradient);
  const uint8_t* topLeft =
      &tex->pixels()[(static_cast<size_t>(tex->height()) - 1) * tex->width() * 4];
  EXPECT_NEAR(topLeft[2] / 255.0f, cam->skyTop.b, 0.01f);

  // Raised ground reads as solid down past the bottom border.
  auto* level0 = rt.FindObjectOfType<Level>();
  ASSERT_NE(level0, nullptr);
  ASSERT_TRUE(level0->borderBottom);
  const float bottom = level0->borderBottom->position().y;
  Transform* plateau = level0->transform().Find("Plateau");
  ASSERT_NE(plateau, nullptr);
  auto* mr = plateau->gameObject().GetComponent<MeshRenderer>();
  auto mesh = mr->GetMesh();
  ASSERT_NE(mesh, nullptr);
  float lowest = 1e9f;
  for (const Vector3& p : mesh->positions)
    lowest = std::min(lowest, mr->transform().TransformPoint(p).y);
  EXPECT_LT(lowest, bottom - 10.0f);
  EXPECT_NE(plateau->Find("Lip"), nullptr);

  // The goal: its own flat meshes are hidden, posts and net drawn instead.
  Goal* goal = rt.FindObjectOfType<Goal>();
  ASSERT_NE(goal, nullptr);
  Transform* look = goal->transform().Find("GoalLook");
  ASSERT_NE(look, nullptr);
  EXPECT_NE(look->Find("Frame"), nullptr);
  EXPECT_NE(look->Find("Net"), nullptr);
  EXPECT_FALSE(
      goal->transform().Find("Crossbar")->gameObject().GetComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(
      goal->transform().Find("Crossbar")->gameObject().GetComponent<BoxCollider>()->enabled());

  // Props stand behind the level's front face.
  int props = 0;
  for (Transform* t :
       rt.FindObjectOfType<TerrainDressing>()->transform().Find("Props")->children()) {
    EXPECT_GT(t->position().z, 2.0f);
    ++props;
  }
  EXPECT_GT(props, 3);
}

}  // namespace
}  // namespace kickabout
