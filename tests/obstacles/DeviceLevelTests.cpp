// Devices in a real level: the first course's first level with the real controller, and
// devices from their templates placed where the shot goes.
#include <gtest/gtest.h>

#include "DeviceStage.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/obstacles/Explodable.h"
#include "game/obstacles/ExplosionManager.h"
#include "game/obstacles/ExplosionParticle.h"
#include "game/obstacles/ObstacleReset.h"
#include "game/obstacles/SeeSaw.h"
#include "game/obstacles/WaterRing.h"
#include "game/obstacles/WaterRings.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout::test {
namespace {

using platform::Vector3;

TEST(DevicesInALevel, ShotIntoWaterIsRepeatedWithRipplesAndRestartRestoresTheDevices) {
  RegisterObstacleTypes();
  GameWorld world;
  GameManagement* gm = world.LoadLevel("meadow_1");
  ASSERT_NE(gm, nullptr);
  platform::Runtime& rt = world.runtime();
  Ball& ball = *gm->ball;
  const Vector3 start = ball.transform().position();
  // A wide pool over the ground in front of the tee: 60 m wide, its surface 1 m above the grass.
  platform::GameObject* pool =
      rt.Instantiate("Water", start + Vector3{36, 0.5f, 0}, platform::Quaternion::identity());
  ASSERT_NE(pool, nullptr);
  platform::GameObject* rings = rt.Instantiate("WaterRings");
  ASSERT_NE(rings, nullptr);
  // Scaled after creation: the surface stays where it was computed, the pool grows sideways.
  pool->transform().SetLocalScale({6, 1, 1});
  platform::GameObject* seesaw =
      rt.Instantiate("SeeSaw", start + Vector3{-8, 3, 0}, platform::Quaternion::identity());
  platform::GameObject* manager = rt.Instantiate("ExplosionManager");
  platform::GameObject* crate =
      rt.Instantiate("Crate", start + Vector3{-4, 0.25f, 0}, platform::Quaternion::identity());
  ASSERT_TRUE(seesaw && manager && crate);

  gm->angle = 45;
  gm->strength = 20;
  world.Press(GameManagement::kButtonShoot);
  ASSERT_TRUE(world.RunUntil([&] { return gm->finishedShots == 1; }, 30.0f));
  EXPECT_EQ(gm->lastShotOutcome, ShotOutcome::Water);
  EXPECT_EQ(gm->waterRingsCreated, 1);
  WaterRings* r = rings->GetComponent<WaterRings>();
  EXPECT_GT(r->rings[0]->transform().position().x, start.x + 6) << "ripples where the ball went in";
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }, 10.0f));
  EXPECT_NEAR((ball.transform().position() - start).Magnitude(), 0.0f, 0.05f)
      << "repeated from the tee";
  EXPECT_EQ(gm->shotNr, 2);

  // What the controller's level start does for the devices.
  seesaw->GetComponent<SeeSaw>()->rigidbody->transform().SetRotation(
      platform::Quaternion::Euler(0, 0, 15));
  crate->GetComponent<Explodable>()->Explode();
  ASSERT_FALSE(crate->activeSelf());
  gm->Neutralize();
  ObstacleReset::NeutralizeAll();
  EXPECT_TRUE(crate->activeSelf());
  EXPECT_NEAR(
      Vector3::Angle(seesaw->GetComponent<SeeSaw>()->rigidbody->transform().up(), Vector3::up()),
      0.0f, 0.01f);
  for (auto& p : manager->GetComponent<ExplosionManager>()->particles)
    EXPECT_FALSE(p->gameObject().activeSelf());
  for (auto& ring : r->rings) EXPECT_FALSE(ring->gameObject().activeSelf());
}

}  // namespace
}  // namespace kickabout::test
