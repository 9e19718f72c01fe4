// Aiming on a real level under the three control schemes: the reference point, the drag's angle
// and strength, the gauge, and the shot value the kick hands to the ball.
#include <gtest/gtest.h>

#include <cmath>

#include "GameTestSupport.h"
#include "game/ball/Ball.h"
#include "game/course/ControlMethod.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/hud/Hud.h"

namespace kickabout::test {
namespace {

using platform::Vector2;
using platform::Vector3;

constexpr float kPi = 3.14159265f;
constexpr float kLaunchFactor = 0.9075f;

Vector2 Dir(float degrees) { return {std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)}; }

GameManagement* LoadWith(GameWorld& world, ControlMethod scheme, const char* scene = "meadow_1") {
  GameProfile::Initialize();
  GameProfile::Instance()->controlMethod = scheme;
  // These tests are about aiming itself: the first level's aim hint (which holds the kick
  // button and its gauge back until a strong drag) counts as already done.
  SaveSystem::SetBool(StorageManager::keyTutorialAimCompleted, true);
  return world.LoadLevel(scene);
}

TEST(GameAimingSchemes, TheFingerStartsAtTheTipOfTheAimAndTheDragSetsAngleAndStrength) {
  for (ControlMethod scheme : {ControlMethod::Standard, ControlMethod::WYSIWYG}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    GameWorld world;
    GameManagement* gm = LoadWith(world, scheme);
    ASSERT_NE(gm, nullptr);
    const float scale = scheme == ControlMethod::WYSIWYG ? 1.15f : 1.0f;
    EXPECT_FLOAT_EQ(gm->minShotStrength, 6.0f * scale);
    EXPECT_FLOAT_EQ(gm->maxShotStrength, 55.0f * scale);
    const float w = static_cast<float>(platform::Screen::width());
    const float range = gm->maxShotStrength - gm->minShotStrength;
    const Vector2 touch{600, 400};
    world.input().InjectTouchBegin(0, touch);
    world.RunFrames(1);
    ASSERT_EQ(gm->gameState, GameState::AdjustAngle);
    // The default strength 30 lies this far along the start angle (45) from the reference point.
    const float d = (30.0f - gm->minShotStrength) / range * (w / 6);
    EXPECT_NEAR(gm->trajectoryRefPoint.x, touch.x - d * Dir(45).x, 1e-2f);
    EXPECT_NEAR(gm->trajectoryRefPoint.y, touch.y - d * Dir(45).y, 1e-2f);
    EXPECT_TRUE(gm->hud->trajectoryRefPointShown);
    const Vector2 ref{gm->trajectoryRefPoint.x, gm->trajectoryRefPoint.y};
    struct Step {
      float dragAngle, dragFraction;  // direction and length (of a sixth of the width) of the drag
      float angle, strengthFraction;
    };
    const Step steps[] = {
        {60, 0.5f, 60, 0.5f},
        {150, 0.25f, 150, 0.25f},
        {100, 2.0f, 100, 1.0f},   // beyond a sixth of the width: the strongest shot
        {200, 0.5f, 175, 0.5f},   // below the horizontal on the left: flat left
        {-20, 0.5f, 5, 0.5f},     // below the horizontal on the right: flat right
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.dragAngle);
      // The angle follows the previous touch position, the strength the current one: the drag
      // passes a point on the same ray first.
      const Vector2 p = ref + Dir(s.dragAngle) * (s.dragFraction * w / 6);
      world.input().InjectTouchMove(0, ref + Dir(s.dragAngle) * (0.9f * s.dragFraction * w / 6));
      world.RunFrames(1);
      world.input().InjectTouchMove(0, p);
      world.RunFrames(1);
      EXPECT_NEAR(gm->angle, s.angle, 1e-3f);
      EXPECT_NEAR(gm->strength, gm->minShotStrength + s.strengthFraction * range, 1e-3f);
    }
    world.input().InjectTouchEnd(0);
    world.RunFrames(1);
    EXPECT_EQ(gm->gameState, GameState::WaitForAdjust);
    EXPECT_FALSE(gm->hud->trajectoryRefPointShown);
  }
}

TEST(GameAimingSchemes, SimpleTurnsTheStartAngleByAHorizontalDragAndShowsNoReferencePoint) {
  GameWorld world;
  GameManagement* gm = LoadWith(world, ControlMethod::Simple);
  ASSERT_NE(gm, nullptr);
  EXPECT_FLOAT_EQ(gm->maxShotStrength, 55.0f) << "no scaling outside WYSIWYG";
  const float w = static_cast<float>(platform::Screen::width());
  Speedometer* gauge = gm->hud->GetSpeedometer();
  ASSERT_NE(gauge, nullptr);
  EXPECT_FLOAT_EQ(gauge->speed, 100.0f);
  world.input().InjectTouchBegin(0, {600, 400});
  world.RunFrames(1);
  ASSERT_EQ(gm->gameState, GameState::AdjustAngle);
  EXPECT_FALSE(gm->hud->trajectoryRefPointShown);
  // A 325th of the screen width to the left is one degree counter-clockwise.
  world.input().InjectTouchMove(0, {600 - 12 * w / 325, 380});
  world.RunFrames(1);
  EXPECT_NEAR(gm->angle, 57.0f, 1e-3f);
  world.input().InjectTouchEnd(0);
  world.RunFrames(1);
  EXPECT_NEAR(gm->shootAngleAtTouchStart, 57.0f, 1e-3f) << "the next drag starts from here";
  world.input().InjectTouchBegin(0, {600, 400});
  world.RunFrames(1);
  world.input().InjectTouchMove(0, {600 + 100 * w / 325, 400});
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(gm->angle, 5.0f) << "clamped";
  EXPECT_FLOAT_EQ(gauge->speed, 100.0f) << "the gauge keeps its pace";
}

TEST(GameAimingSchemes, NeedleSpeedFollowsTheStrengthOutsideSimple) {
  GameWorld world;
  GameManagement* gm = LoadWith(world, ControlMethod::Standard);
  ASSERT_NE(gm, nullptr);
  // 25 + (30 - 6) * 225 / 49 degrees per second for the default strength.
  EXPECT_NEAR(gm->hud->GetSpeedometer()->speed, 25.0f + 24.0f * 225.0f / 49.0f, 1e-3f);
  EXPECT_FLOAT_EQ(gm->angle, 45.0f);
  EXPECT_FLOAT_EQ(gm->strength, 30.0f);
}

/// The ball's launch speed when the kick comes with the needle stopped at `needle`.
float KickSpeed(GameWorld& world, GameManagement& gm, float needle, float strength, bool sand) {
  (void)world;
  Speedometer& gauge = *gm.hud->GetSpeedometer();
  gauge.needleAngle = needle;
  gauge.Fix();
  gm.strength = strength;
  gm.angle = 60.0f;
  gm.ball->inSandBunker = sand;
  gm.gameState = GameState::KickAnimationToBall;
  gm.StrikerHitBall();
  EXPECT_EQ(gm.gameState, GameState::BallFlying);
  const Vector3 v = gm.ball->rigidBody->velocity();
  EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / kPi, 60.0f, 1e-3f);
  return v.Magnitude() / kLaunchFactor;
}

TEST(GameAimingSchemes, TheKickGivesTheBallTheSchemesShotValue) {
  struct Case {
    ControlMethod scheme;
    float needle;
    bool sand;
    float shotValue;  // for an aimed strength of 40
  };
  const Case cases[] = {
      {ControlMethod::Standard, 22, false, 40 * 1.15f},
      {ControlMethod::Standard, 87, false, 40 * 1.0f},
      {ControlMethod::Standard, 90, false, 40 * 1.0f},
      {ControlMethod::Standard, 93, false, 40 * 1.0f},
      {ControlMethod::Standard, 158, false, 40 * 0.85f},
      {ControlMethod::Standard, 55, false, 40 * (1.15f - 0.15f * 33 / 65)},
      {ControlMethod::Standard, 90, true, 40 * 0.75f},
      {ControlMethod::Standard, 158, true, 40 * 0.75f * 0.85f},
      {ControlMethod::WYSIWYG, 22, false, 40},
      {ControlMethod::WYSIWYG, 158, true, 40 * 0.75f},
      {ControlMethod::Simple, 22, false, 69},
      {ControlMethod::Simple, 158, false, 10},
      {ControlMethod::Simple, 57, true, 69 - 59.0f * 35 / 136},  // no sand factor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.scheme)) + " needle " + std::to_string(c.needle) +
                 (c.sand ? " sand" : ""));
    GameWorld world;
    GameManagement* gm = LoadWith(world, c.scheme);
    ASSERT_NE(gm, nullptr);
    EXPECT_NEAR(KickSpeed(world, *gm, c.needle, 40, c.sand), c.shotValue, 1e-3f);
  }
}

TEST(GameAimingSchemes, SimpleInSandKeepsTheNeedleAbove57) {
  GameWorld world;
  GameManagement* gm = LoadWith(world, ControlMethod::Simple);
  ASSERT_NE(gm, nullptr);
  gm->ball->inSandBunker = true;
  gm->gameState = GameState::ResetShot;
  world.RunFrames(1);
  Speedometer& gauge = *gm->hud->GetSpeedometer();
  EXPECT_TRUE(gauge.limitedStrength);
  // From the top of its swing the needle comes down to 57 and no further.
  ASSERT_TRUE(world.RunUntil([&] { return gauge.needleAngle > 150; }, 5.0f));
  float lowest = 180;
  for (int i = 0; i < 200; ++i) {
    world.RunFrames(1);
    lowest = std::min(lowest, gauge.needleAngle);
  }
  EXPECT_NEAR(lowest, Speedometer::LIMITED_MIN_NEEDLE_ANGLE, 1e-3f) << "it swings down to 57 and no further";
}

TEST(GameAimingSchemes, WithoutAStartDirectionTheFirstShotFacesTheGoal) {
  GameWorld world;
  GameManagement* gm = LoadWith(world, ControlMethod::Standard);
  ASSERT_NE(gm, nullptr);
  Level& level = *gm->activeLevel();
  level.initialShootDirection = ShootDirection::None;
  const float goalX = level.GetGoalPosition().x;
  EXPECT_FLOAT_EQ(gm->GetStartAngleForNextShot(), 45.0f) << "the goal lies right of the tee";
  level.initialShootDirection = ShootDirection::Left;
  EXPECT_FLOAT_EQ(gm->GetStartAngleForNextShot(), 135.0f);
  level.initialShootDirection = ShootDirection::None;
  gm->shotNr = 2;
  gm->ball->transform().SetPosition({goalX + 5, 0.5f, 0});
  EXPECT_FLOAT_EQ(gm->GetStartAngleForNextShot(), 135.0f);
}

}  // namespace
}  // namespace kickabout::test
