// The framing rules: GameEngineCamera keeps the design's horizontal field of view on every screen
// shape, the level camera frames the same width of a level on 4:3, 16:9 and 21:9 screens, and no
// view reaches below the level's bottom marker (the foot of its ground).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CameraRig.h"
#include "GameTestSupport.h"
#include "game/flow/GameManagement.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "ui/view/GameEngineCamera.h"

using cameratest::Borders;
using cameratest::CameraRig;
using cameratest::Framing;
using kickabout::GameCamera;
using kickabout::GameEngineCamera;
using kickabout::GameManagement;
using platform::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

float HorizontalDegrees(float verticalDegrees, float aspect) {
  return 2.0f * std::atan(std::tan(verticalDegrees * kPi / 360.0f) * aspect) * 180.0f / kPi;
}

TEST(GameEngineCameraRule, KeepsTheDesignHorizontalFieldOfViewOnEveryScreenShape) {
  struct Case {
    int w, h;
    float vertical;  // degrees, to 0.1
  };
  const Case cases[] = {{1136, 640, 60.0f},  {1280, 720, 59.9f},  {1024, 768, 75.1f},
                        {2520, 1080, 47.4f}, {2048, 1536, 75.1f}, {720, 1280, 122.5f},
                        {1920, 1200, 65.3f}};
  platform::Runtime runtime(platform::RuntimeOptions{});
  runtime.CreateEmptyScene("Rule");
  GameEngineCamera& rule =
      *runtime.CreateGameObject("GameEngineCamera").AddComponent<GameEngineCamera>();
  platform::Camera& camera = *runtime.CreateGameObject("View").AddComponent<platform::Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform::Screen::SetSize(c.w, c.h);
    const float applied = rule.UpdateCameraFOV_VerticalMinus(&camera);
    EXPECT_NEAR(applied, c.vertical, 0.05f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, applied);
    const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
    EXPECT_NEAR(HorizontalDegrees(applied, aspect), rule.hFOVInRads * 180.0f / kPi, 1e-2f);
    EXPECT_NEAR(rule.hFOVInRads * 180.0f / kPi, 91.4f, 0.05f);
  }
  platform::Screen::SetSize(1280, 720);
}

TEST(GameEngineCameraRule, AScreenWithoutSizeKeepsTheDesignAngle) {
  platform::Runtime runtime(platform::RuntimeOptions{});
  runtime.CreateEmptyScene("Rule");
  GameEngineCamera& rule =
      *runtime.CreateGameObject("GameEngineCamera").AddComponent<GameEngineCamera>();
  EXPECT_FLOAT_EQ(rule.VerticalFieldOfViewForAspect(0.0f), 60.0f);
  EXPECT_FLOAT_EQ(rule.VerticalFieldOfViewForAspect(NAN), 60.0f);
  EXPECT_FLOAT_EQ(rule.VerticalFieldOfViewForAspect(-1.5f), 60.0f);
  rule.designTimeVerticalFieldOfView = 40.0f;  // another design keeps its own horizontal angle
  EXPECT_NEAR(rule.VerticalFieldOfViewForAspect(1136.0f / 640.0f), 40.0f, 1e-3f);
}

// The shipped level camera frames one width of the level on every screen shape and keeps it when
// the window changes shape mid-level.
TEST(GameCameraFraming, ALevelShowsTheSameWidthOnEveryScreenShape) {
  struct Case {
    int w, h;
  };
  float width169 = 0;
  for (const Case c : {Case{1280, 720}, Case{1024, 768}, Case{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform::Screen::SetSize(c.w, c.h);
    kickabout::test::GameWorld world;
    GameManagement* gm = world.LoadLevel("meadow_1");
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->gameCamera.get(), nullptr);
    platform::Camera* view = gm->gameCamera->GetComponent<platform::Camera>();
    ASSERT_NE(view, nullptr);
    const float depth = -view->transform().position().z;
    const auto widthNow = [&] {
      const Vector3 lo = view->ScreenToWorldPoint({0, 0, depth});
      const Vector3 hi =
          view->ScreenToWorldPoint({static_cast<float>(platform::Screen::width()),
                                    static_cast<float>(platform::Screen::height()), depth});
      return hi.x - lo.x;
    };
    const float width = widthNow();
    if (c.w == 1280) width169 = width;
    EXPECT_NEAR(width, width169, 0.01f * width169)
        << "vertical field of view " << view->fieldOfView;

    platform::Screen::SetSize(c.h * 2, c.h);  // the window turns wider
    world.RunFrames(2);
    EXPECT_NEAR(widthNow(), width169, 0.01f * width169) << "not re-applied after a shape change";
  }
  platform::Screen::SetSize(1280, 720);
}

// The bottom limit holds the view's bottom edge on the bottom marker: from the level start and
// while the ball sits in a pit. A limit taken as "where the camera stood when it first saw the
// marker" let a tall (4:3) view show a band below the ground.
TEST(GameCameraBorders, NoViewReachesBelowTheBottomMarker) {
  struct Case {
    int w, h;
    Framing framing;
    float startY;
  };
  const Case cases[] = {
      {1024, 768, Framing::FixedFieldOfView, 0.5f},  {1280, 720, Framing::FixedFieldOfView, 0.5f},
      {2520, 1080, Framing::FixedFieldOfView, 0.5f}, {1024, 768, Framing::Shipped, 0.5f},
      {1280, 720, Framing::Shipped, 0.5f},           {2520, 1080, Framing::Shipped, 0.5f},
      {1024, 768, Framing::FixedFieldOfView, 12.0f}, {1024, 768, Framing::Shipped, 15.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) +
                 (c.framing == Framing::Shipped ? " shipped" : " fixed") + " start y " +
                 std::to_string(c.startY));
    CameraRig rig(c.w, c.h, Borders{}, c.framing);
    GameCamera& cam = *rig.cam;
    rig.StartLevel({0, c.startY, 0});
    ASSERT_NE(cam.borderBottomY, GameCamera::kNonVisible);
    float lowest = 1e9f;
    for (int n = 0; n < 200; ++n) {
      // along the start, then down into a pit 20 units below the ground and up again
      const float y =
          n < 60 ? c.startY
                 : (n < 120 ? c.startY - 0.35f * (n - 60) : c.startY - 21 + 0.35f * (n - 120));
      rig.ball->SetPosition({0.3f * n, y, 0});
      rig.Frame(45, 30, n < 60 ? 0 : 1);
      lowest = std::min(lowest, rig.Visible().bottom);
    }
    EXPECT_GE(lowest, rig.borders.bottom - 1e-2f);
    // ... and the limit is tight: in the pit the view's foot is on the marker.
    EXPECT_LE(lowest, rig.borders.bottom + 0.25f);
  }
}

}  // namespace
