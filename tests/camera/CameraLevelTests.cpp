// The game camera in the real level scenes, driven by the real level controller and physics.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "platform/core/Screen.h"
#include "presentation/camera/GameCamera.h"

using kickabout::GameCamera;
using kickabout::GameManagement;
using kickabout::GameState;
using kickabout::ShotOutcome;
using kickabout::test::GameWorld;
using platform::Vector3;

namespace {

/// Aims and shoots through the controller's own shoot button.
void Shoot(GameWorld& world, GameManagement& gm, float angle, float strength) {
  gm.angle = angle;
  gm.strength = strength;
  gm.PositionPlayerToBall();
  world.Press(GameManagement::kButtonShoot);
}

TEST(GameCameraLevel, FailedShotGlidesBackToTheKickPositionAndReportsOnce) {
  platform::Screen::SetSize(1280, 720);
  GameWorld world;
  GameManagement* gm = world.LoadLevel("meadow_1");
  ASSERT_NE(gm, nullptr);
  GameCamera* cam = gm->gameCamera.get();
  ASSERT_NE(cam, nullptr);
  int finished = 0;
  Vector3 endedAt{};
  GameState stateAtEnd = GameState::WaitForStart;
  platform::Subscription sub(cam->onFinishedLerping, [&] {
    ++finished;
    endedAt = cam->transform().position();
    stateAtEnd = gm->gameState;
  });

  Shoot(world, *gm, 170, 55);  // far over the left border
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::RepeatShotCameraLerp; }));
  EXPECT_EQ(gm->lastShotOutcome, ShotOutcome::Out);
  EXPECT_EQ(finished, 0);
  const Vector3 kickView = gm->lastCameraShootPosition;
  ASSERT_TRUE(world.RunUntil([&] { return gm->gameState == GameState::WaitForAdjust; }, 5));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(endedAt, kickView);
  EXPECT_EQ(stateAtEnd, GameState::ResetShot);  // the controller heard it first
  EXPECT_EQ(gm->shotNr, 2);
  // Following resumes from there without a jump: the lead of the kick came back with the glide.
  for (int n = 0; n < 10; ++n) {
    world.RunFrames(1);
    EXPECT_NEAR(cam->transform().position().x, kickView.x, 0.5f) << "frame " << n;
    EXPECT_NEAR(cam->transform().position().y, kickView.y, 0.5f) << "frame " << n;
  }
  world.RunFrames(100);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
}

// The ball stays in the picture through a whole shot in every level of the first course, until
// it is past a learned border; and the view leads towards the side the shot goes to.
TEST(GameCameraLevel, BallStaysInViewThroughAShotInEveryLevel) {
  platform::Screen::SetSize(1280, 720);
  for (int level = 1; level <= 9; ++level) {
    const std::string scene = "meadow_" + std::to_string(level);
    SCOPED_TRACE(scene);
    GameWorld world;
    GameManagement* gm = world.LoadLevel(scene);
    ASSERT_NE(gm, nullptr);
    GameCamera* cam = gm->gameCamera.get();
    ASSERT_NE(cam, nullptr);
    kickabout::Ball* ball = gm->ball.get();
    Shoot(world, *gm, 50, 40);
    int frames = 0;
    const bool ended = world.RunUntil([&] {
      if (gm->finishedShots > 0 || gm->gameState == GameState::RepeatShotCameraLerp) return true;
      ++frames;
      if (!cam->IsReferenceObjectOutOfBorders() &&
          !cam->IsPointVisible(ball->transform().position())) {
        ADD_FAILURE() << "ball out of view at frame " << frames << ", ball "
                      << ball->transform().position().x << ", " << ball->transform().position().y
                      << ", camera " << cam->transform().position().x << ", "
                      << cam->transform().position().y;
        return true;
      }
      const bool heldByRightLimit = cam->borderRightX != GameCamera::kNonVisible &&
                                    cam->transform().position().x >= cam->borderRightX - 0.01f;
      if (ball->state == kickabout::Ball::BallState::Flying && frames > 50 && !heldByRightLimit) {
        EXPECT_GT(cam->transform().position().x, ball->transform().position().x - 1.0f);
      }
      return false;
    });
    EXPECT_TRUE(ended);
    EXPECT_GT(frames, 50) << "the shot hardly flew";
  }
}

}  // namespace
