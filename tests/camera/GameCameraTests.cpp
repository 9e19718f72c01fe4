// The game camera on a hand-built level: standard distance, lead, rise, learned borders and
// their pull, the overview zoom, the glide back and the pinch. Frames run at a fixed 0.02 s.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "CameraRig.h"
#include "platform/core/Time.h"

using cameratest::Borders;
using cameratest::CameraRig;
using kickabout::CameraMode;
using kickabout::GameCamera;
using platform::Vector3;

namespace {

constexpr int kFlying = 1;  // Ball::BallState::Flying

TEST(GameCameraDistance, StandardDistanceFollowsTheAspectRatio) {
  struct Case {
    int w, h;
    float distance;
  };
  const Case cases[] = {{1024, 768, 80.0f},
                        {1280, 720, 59.0f},
                        {2560, 1080, 59.0f},
                        {1500, 1000, 72.125f},
                        {768, 1024, 80.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    CameraRig rig(c.w, c.h);
    EXPECT_NEAR(rig.cam->initialReferenceZ, c.distance, 1e-3f);
    EXPECT_NEAR(rig.cam->distanceToReference.z, c.distance, 1e-3f);
    EXPECT_TRUE(rig.cam->HasStandardZoom());
  }
  // No usable screen: the 16:9 distance, never a division by zero.
  EXPECT_FLOAT_EQ(GameCamera::StandardDistanceForAspect(0.0f), 59.0f);
  EXPECT_FLOAT_EQ(GameCamera::StandardDistanceForAspect(NAN), 59.0f);
}

TEST(GameCameraPinch, DistanceStaysBetweenHalfAndTwiceStandard) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  for (int i = 0; i < 20; ++i) cam.MultiplyReferenceZ(1.3f);
  EXPECT_FLOAT_EQ(cam.distanceToReference.z, 2 * 59.0f);
  EXPECT_FLOAT_EQ(cam.GetZoomFactor(), 0.5f);
  for (int i = 0; i < 40; ++i) cam.MultiplyReferenceZ(0.7f);
  EXPECT_FLOAT_EQ(cam.distanceToReference.z, 0.5f * 59.0f);
  cam.MultiplyReferenceZ(NAN);
  EXPECT_FLOAT_EQ(cam.distanceToReference.z, 0.5f * 59.0f);
  EXPECT_FALSE(cam.HasStandardZoom());
  cam.ResetReferenceZ();
  EXPECT_TRUE(cam.HasStandardZoom());
}

TEST(GameCameraPinch, ZoomAndDragEaseBackFromTheKickUntilStandard) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  cam.Reset();
  cam.SetReferenceObject(rig.ball);
  cam.MultiplyReferenceZ(2.0f);
  cam.AddExtraShift(8, -4);
  rig.Frame();
  EXPECT_TRUE(cam.IsFinished()) << "not easing back: nothing to wait for";
  cam.neutralizeZoomAndShift = true;  // the kicker hit the ball
  EXPECT_FALSE(cam.IsFinished());
  rig.Frame();
  EXPECT_NEAR(cam.distanceToReference.z, 0.02f * 59.0f + 0.98f * 118.0f, 1e-3f);
  EXPECT_NEAR(cam.extraShift.x, 8 * 0.975f, 1e-4f);
  int frames = 1;
  while (!cam.IsFinished() && frames < 1000) {
    rig.Frame();
    ++frames;
  }
  EXPECT_TRUE(cam.HasStandardZoom());
  EXPECT_GT(frames, 150);  // 2 % a frame: a few seconds from twice the distance
  EXPECT_LT(frames, 400);
  const Vector3 p = cam.transform().position();
  EXPECT_NEAR(p.z, -cam.distanceToReference.z, 1e-3f);
  EXPECT_NEAR(p.x, rig.ball->position().x + cam.shiftX, 0.1f);
}

// ---------------------------------------------------------------- lead

TEST(GameCameraLead, TargetSideFromAimAngleAndStrength) {
  struct Case {
    float angle, strength, target;
  };
  // The lead starts at 0 here, so "keep" aims at 0.
  const Case cases[] = {{100.0f, 30, 0.0f}, {100.1f, 30, -17.5f}, {80.0f, 30, 0.0f},
                        {79.9f, 30, 17.5f}, {150.0f, 25, 0.0f},   {150.0f, 25.1f, -17.5f},
                        {10.0f, 10, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle) + " strength " + std::to_string(c.strength));
    CameraRig rig;
    rig.cam->Reset();
    rig.cam->SetReferenceObject(rig.ball);
    rig.cam->shiftX = 0;
    rig.cam->MoveWithReference(c.angle, c.strength, 0);
    EXPECT_NEAR(rig.cam->shiftX, 0.025f * c.target, 1e-5f);
  }
}

TEST(GameCameraLead, LeadFollowsTheAimSideThroughThePerFrameBlend) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  cam.Reset();
  cam.SetReferenceObject(rig.ball);
  // Aim left: the lead moves from +17.5 towards -17.5 by 2.5 % a frame.
  for (int n = 1; n <= 200; ++n) {
    rig.Frame(135, 40);
    const float expected = -17.5f + 35.0f * std::pow(0.975f, static_cast<float>(n));
    ASSERT_NEAR(cam.shiftX, expected, 1e-3f) << "frame " << n;
    ASSERT_NEAR(cam.transform().position().x, rig.ball->position().x + cam.shiftX, 1e-3f);
  }
  EXPECT_LT(cam.transform().position().x, rig.ball->position().x - 17.0f);
  // A weak aim keeps the side; a strong aim to the right turns it back.
  for (int n = 0; n < 10; ++n) rig.Frame(30, 20);
  EXPECT_LT(cam.shiftX, -17.0f);
  for (int n = 0; n < 200; ++n) rig.Frame(30, 40);
  EXPECT_GT(cam.shiftX, 17.0f);
  // The shot's lead limits bound the target.
  cam.minShiftXForThisShot = -5.0f;
  for (int n = 0; n < 600; ++n) rig.Frame(135, 40);
  EXPECT_NEAR(cam.shiftX, -5.0f, 1e-3f);
  cam.ResetShifts();
  for (int n = 0; n < 600; ++n) rig.Frame(135, 40);
  EXPECT_NEAR(cam.shiftX, -17.5f, 1e-3f);
}

// ---------------------------------------------------------------- rise

TEST(GameCameraRise, SteepStrongAimRaisesTheViewAndReleasesItLate) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  cam.Reset();
  cam.SetReferenceObject(rig.ball);
  ASSERT_FLOAT_EQ(platform::Time::deltaTime(), 0.02f);
  // Below the 0.5 s start nothing rises.
  for (int n = 0; n < 24; ++n) rig.Frame(95, 52);
  EXPECT_FLOAT_EQ(cam.shiftY, 0.0f);
  for (int n = 0; n < 6; ++n) rig.Frame(95, 52);
  EXPECT_GT(cam.shiftY, 0.0f);
  // Once inside, a weaker (35) and wider (130°) aim keeps it rising, up to 12.5.
  for (int n = 0; n < 40; ++n) rig.Frame(130, 35);
  EXPECT_FLOAT_EQ(cam.shiftY, GameCamera::kMaxShiftY);
  const float y0 = rig.ball->position().y - cam.distanceToReference.y;
  EXPECT_NEAR(cam.transform().position().y, y0 + GameCamera::kMaxShiftY, 1e-3f);
  // Leaving the condition: held for 0.35 s, then falls at 30 per second.
  for (int n = 0; n < 17; ++n) rig.Frame(130, 20);
  EXPECT_FLOAT_EQ(cam.shiftY, GameCamera::kMaxShiftY);
  for (int n = 0; n < 2; ++n) rig.Frame(130, 20);
  EXPECT_LT(cam.shiftY, GameCamera::kMaxShiftY);
  for (int n = 0; n < 30; ++n) rig.Frame(130, 20);
  EXPECT_FLOAT_EQ(cam.shiftY, 0.0f);
  // A flying ball never rises the view; the kick position leaves the rise out.
  for (int n = 0; n < 60; ++n) rig.Frame(95, 52, kFlying);
  EXPECT_FLOAT_EQ(cam.shiftY, 0.0f);
}

TEST(GameCameraRise, ZoomedOutViewRisesLess) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  cam.Reset();
  cam.SetReferenceObject(rig.ball);
  cam.distanceToReference.z = cam.initialReferenceZ / 0.8f;  // zoom factor 0.8: half the rise
  for (int n = 0; n < 80; ++n) rig.Frame(90, 60);
  EXPECT_NEAR(cam.shiftY, GameCamera::kMaxShiftY / 2, 1e-3f);
  const Vector3 normalized = cam.GetShiftYNormalizedPosition();
  EXPECT_NEAR(normalized.y, cam.transform().position().y - cam.shiftY, 1e-4f);
}

// ---------------------------------------------------------------- borders

// The ball flies right past the right marker, drops into a pit below the bottom marker, then
// runs far to the left. Whatever the camera has learned, it never shows more beyond a marker
// than it did at the moment it learned that marker; and it learns a marker the first frame the
// marker comes into view (the overshoot then is at most one frame's move).
TEST(GameCameraBorders, NeverShowsPastLearnedBorders) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1280, 720}, Case{1024, 768}, Case{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    CameraRig rig(c.w, c.h);
    GameCamera& cam = *rig.cam;
    const Borders& b = rig.borders;
    rig.StartLevel();
    ASSERT_NE(cam.borderBottomY, GameCamera::kNonVisible) << "learned before play";

    // How far the view reached past each marker when the marker was learned (positive: past).
    std::optional<float> overLeft, overRight;
    float overBottom = 0;
    bool seenRightBefore = false;
    auto path = [&](int n) -> Vector3 {
      if (n < 300) return {0.5f * n, 0.5f + 20 * std::sin(n / 300.0f * 3.14159f), 0};  // 0..150
      if (n < 400) return {150, 0.5f - 0.4f * (n - 300), 0};          // down to -39.5
      return {150 - 0.6f * (n - 400), -39.5f + 0.2f * (n - 400), 0};  // left to -90
    };
    for (int n = 0; n < 800; ++n) {
      rig.ball->SetPosition(path(n));
      const bool leftWas = cam.borderLeftX != GameCamera::kNonVisible;
      const bool rightWas = cam.borderRightX != GameCamera::kNonVisible;
      const auto before = rig.Visible();
      rig.Frame(n < 400 ? 45.0f : 135.0f, 40, kFlying);
      const auto v = rig.Visible();
      // Limits are learned from the view the camera had before this frame's move.
      if (!leftWas && cam.borderLeftX != GameCamera::kNonVisible) overLeft = b.left - before.left;
      if (!rightWas && cam.borderRightX != GameCamera::kNonVisible) {
        overRight = before.right - b.right;
        EXPECT_LT(*overRight, 1.0f) << "learned late, frame " << n;
      }
      if (n == 0) {
        // Held at the bottom limit from the first frame: at 16:9 and wider the sweep found the
        // marker to within one step.
        overBottom = b.bottom - v.bottom;
        if (c.w * 9 >= c.h * 16) {
          EXPECT_LE(overBottom, GameCamera::SECURE_BOTTOM_STEP + 1e-3f);
        }
      }
      if (overRight) {
        ASSERT_LE(v.right - b.right, *overRight + 1e-3f) << "frame " << n;
        seenRightBefore = seenRightBefore || rightWas;
      } else {
        ASSERT_LE(v.right, b.right + 1.0f) << "unseen marker far inside the view, frame " << n;
      }
      if (overLeft) {
        ASSERT_LE(b.left - v.left, *overLeft + 1e-3f) << "frame " << n;
      }
      ASSERT_LE(b.bottom - v.bottom, overBottom + 1e-3f) << "frame " << n;
    }
    EXPECT_TRUE(seenRightBefore);
    EXPECT_TRUE(overLeft.has_value());
  }
}

TEST(GameCameraBorders, OnlyLearnedLimitsCountAsOut) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  cam.Reset();
  cam.SetBorders(*rig.level);
  cam.SetReferenceObject(rig.ball);
  cam.MoveWithReference(45, 30, 0);
  // From the start the view reaches the left and bottom markers, not the right one (x = 110).
  ASSERT_NE(cam.borderLeftX, GameCamera::kNonVisible);
  ASSERT_NE(cam.borderBottomY, GameCamera::kNonVisible);
  ASSERT_EQ(cam.borderRightX, GameCamera::kNonVisible);

  struct Case {
    Vector3 ball;
    bool out;
  };
  const Case learned[] = {{{130, 5, 0}, false},  // past the right marker, never seen
                          {{-30, 5, 0}, true},   // past the left marker
                          {{50, -15, 0}, true},  // below the bottom marker
                          {{50, 2, 0}, false}};
  for (const Case& c : learned) {
    rig.ball->SetPosition(c.ball);
    EXPECT_EQ(cam.IsReferenceObjectOutOfBorders(), c.out) << c.ball.x << ", " << c.ball.y;
  }
  cam.borderBottomY = GameCamera::kNonVisible;
  rig.ball->SetPosition({50, -15, 0});
  EXPECT_FALSE(cam.IsReferenceObjectOutOfBorders());
  rig.ball->SetPosition({50, -40.5f, 0});  // below y = -40 always counts
  EXPECT_TRUE(cam.IsReferenceObjectOutOfBorders());
  cam.SetReferenceObject(nullptr);
  EXPECT_FALSE(cam.IsReferenceObjectOutOfBorders());
}

TEST(GameCameraBorders, BottomLearnedBeforePlayOnlyNearTheStart) {
  struct Case {
    float startY;
    bool learned;
  };
  for (const Case c :
       {Case{0.5f, true}, Case{17.9f, true}, Case{18.0f, false}, Case{40.0f, false}}) {
    SCOPED_TRACE("start y " + std::to_string(c.startY));
    CameraRig rig;
    rig.StartLevel({0, c.startY, 0}, /*setReference=*/false);
    EXPECT_EQ(rig.cam->borderBottomY != GameCamera::kNonVisible, c.learned);
    // The sweep leaves the camera where the level start put it.
    EXPECT_FLOAT_EQ(rig.cam->transform().position().x, 17.5f);
    EXPECT_FLOAT_EQ(rig.cam->shiftX, 17.5f);
  }
}

TEST(GameCameraBorders, FirstPinchReleasesThePullWithoutAJumpAndItReturnsGradually) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  rig.StartLevel();
  rig.ball->SetPosition({20, -8, 0});  // in a dip: the bottom limit holds the camera up
  rig.Frame();
  ASSERT_GT(cam.lastBorderCompensationY, 0.0f);
  const Vector3 held = cam.transform().position();
  EXPECT_FLOAT_EQ(held.y, cam.borderBottomY);

  cam.ZoomStarted();
  EXPECT_FLOAT_EQ(cam.borderWeightPercentage, 0.0f);
  rig.Frame();
  EXPECT_NEAR(cam.transform().position().y, held.y, 1e-4f);
  EXPECT_NEAR(cam.transform().position().x, held.x, 0.5f);  // only the lead blend moves x
  cam.ZoomStarted();  // a second pinch does not add the correction again
  rig.Frame();
  EXPECT_NEAR(cam.transform().position().y, held.y, 1e-4f);

  // Dragging down now shows below the limit; easing back brings the pull back at 100 % / s.
  cam.AddExtraShift(0, -10);
  rig.Frame();
  EXPECT_LT(cam.transform().position().y, cam.borderBottomY - 5);
  cam.neutralizeZoomAndShift = true;
  for (int n = 0; n < 25; ++n) rig.Frame();
  EXPECT_NEAR(cam.borderWeightPercentage, 50.0f, 1e-3f);
  EXPECT_FALSE(cam.hasOnceZoomed);
  for (int n = 0; n < 200; ++n) rig.Frame();
  EXPECT_FLOAT_EQ(cam.borderWeightPercentage, 100.0f);
  EXPECT_NEAR(cam.transform().position().y, cam.borderBottomY, 0.1f);

  // A double tap restores the pull at once.
  cam.ZoomStarted();
  cam.neutralizeZoomAndShift = false;
  cam.ResetExtraShift();
  EXPECT_FLOAT_EQ(cam.borderWeightPercentage, 100.0f);
  EXPECT_EQ(cam.extraShift, Vector3::zero());
}

// ---------------------------------------------------------------- overview

TEST(GameCameraOverview, ZoomFitsTheWholeLevelAndReturns) {
  struct Case {
    int w, h;
    Borders b;
  };
  const Case cases[] = {{1280, 720, {}},
                        {1024, 768, {}},
                        {1280, 720, {-15, 60, -12, 120}},  // tall: the height decides
                        {2560, 1080, {-15, 190, -12, 90}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " level " +
                 std::to_string(c.b.right - c.b.left) + " wide");
    CameraRig rig(c.w, c.h, c.b);
    GameCamera& cam = *rig.cam;
    rig.StartLevel();
    for (int n = 0; n < 5; ++n) rig.Frame();
    const Vector3 before = cam.transform().position();
    const float rightBefore = cam.borderRightX;

    cam.StartZoomIn(rig.level->GetMiddlePositionForZoom());
    EXPECT_EQ(cam.mode, CameraMode::ZoomIn);
    for (int n = 0; n < 10; ++n) rig.Frame();
    ASSERT_EQ(cam.mode, CameraMode::ZoomIdle);
    EXPECT_FLOAT_EQ(cam.zoomLerpFactor, 1.0f);

    const auto v = rig.Visible();
    const float tol = 1e-2f;
    EXPECT_LE(v.left, c.b.left + tol);
    EXPECT_GE(v.right, c.b.right - tol);
    EXPECT_LE(v.bottom, c.b.bottom + tol);
    EXPECT_GE(v.top, c.b.top - tol);
    // Fits tightly on the deciding axis, centred across the level; spare height goes above the
    // level, never below its ground (the bottom edge then sits on the bottom marker).
    const float slackX = (v.right - v.left) - (c.b.right - c.b.left);
    const float slackY = (v.top - v.bottom) - (c.b.top - c.b.bottom);
    EXPECT_NEAR(std::min(slackX, slackY), 0.0f, 0.05f);
    EXPECT_NEAR((v.left + v.right) / 2, (c.b.left + c.b.right) / 2, 1e-2f);
    if (slackY < 0.05f)
      EXPECT_NEAR((v.bottom + v.top) / 2, (c.b.bottom + c.b.top) / 2, 1e-2f);
    else
      EXPECT_NEAR(v.bottom, c.b.bottom, 1e-2f);
    // No border learning while zoomed out.
    EXPECT_EQ(cam.borderRightX, rightBefore);

    cam.StartZoomOut();
    for (int n = 0; n < 10; ++n) rig.Frame();
    EXPECT_EQ(cam.mode, CameraMode::Standard);
    EXPECT_NEAR(cam.transform().position().x, before.x, 0.5f);
    EXPECT_FLOAT_EQ(cam.transform().position().z, before.z);
  }
}

TEST(GameCameraOverview, ReleaseNeverInterruptsAGlideAndPressTurnsAZoomOutRound) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  rig.StartLevel();
  rig.Frame();
  cam.StartZoomOut();  // not zoomed: stays in Standard
  EXPECT_EQ(cam.mode, CameraMode::Standard);

  cam.StartZoomIn(rig.level->GetMiddlePositionForZoom());
  for (int n = 0; n < 10; ++n) rig.Frame();
  cam.StartZoomOut();
  rig.Frame();
  const float mid = cam.zoomLerpFactor;
  ASSERT_GT(mid, 0.0f);
  ASSERT_LT(mid, 1.0f);
  cam.StartZoomIn(rig.level->GetMiddlePositionForZoom());
  rig.Frame();
  EXPECT_GT(cam.zoomLerpFactor, mid);

  cam.LerpTo({1, 2, -59}, false, false);
  cam.StartZoomOut();
  cam.StartZoomIn({0, 0, 0});
  EXPECT_EQ(cam.mode, CameraMode::Lerp);
}

// ---------------------------------------------------------------- glide

TEST(GameCameraGlide, EndsExactlyAtTheTargetAndReportsOnce) {
  CameraRig rig;
  GameCamera& cam = *rig.cam;
  rig.StartLevel();
  rig.Frame();
  int finished = 0;
  platform::Subscription sub(cam.onFinishedLerping, [&] { ++finished; });

  cam.SaveSettings();  // standard zoom, no drag, full pull
  cam.MultiplyReferenceZ(1.5f);
  cam.AddExtraShift(3, 4);
  cam.ZoomStarted();
  cam.neutralizeZoomAndShift = true;
  cam.shiftY = 6;
  cam.FixPosition();

  const Vector3 target{12.25f, 21.5f, -59.0f};
  const Vector3 from = cam.transform().position();
  cam.LerpTo(target, true, true);
  EXPECT_FALSE(cam.neutralizeZoomAndShift);
  EXPECT_FALSE(cam.isPositionFixed);
  EXPECT_FLOAT_EQ(cam.shiftY, 0.0f);
  EXPECT_TRUE(cam.IsLerping());

  int frames = 0;
  while (cam.IsLerping() && frames < 100) {
    rig.runtime->RunFrame();
    ++frames;
    if (cam.IsLerping()) {
      // Until the end: on the straight line, the player's zoom and drag still in place.
      EXPECT_EQ(finished, 0);
      EXPECT_FLOAT_EQ(cam.distanceToReference.z, 1.5f * 59.0f);
      const Vector3 p = cam.transform().position();
      EXPECT_NEAR((p.x - from.x) * (target.y - from.y), (p.y - from.y) * (target.x - from.x),
                  1e-2f);
    }
  }
  EXPECT_NEAR(frames, 21, 1);  // 2.5 per second: a glide takes about 0.4 s
  EXPECT_EQ(cam.transform().position(), target);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(cam.mode, CameraMode::Standard);
  EXPECT_FLOAT_EQ(cam.distanceToReference.z, 59.0f);
  EXPECT_EQ(cam.extraShift, Vector3::zero());
  EXPECT_FLOAT_EQ(cam.borderWeightPercentage, 100.0f);
  for (int n = 0; n < 50; ++n) rig.runtime->RunFrame();
  EXPECT_EQ(finished, 1);
}

}  // namespace
