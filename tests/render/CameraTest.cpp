// Camera projections (pure maths, no GL): the screen origin is bottom-left in pixels.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

using namespace platform;

namespace {

class RenderCameraTest : public rendertest::RenderFixture {};

// Compares each component on its own, so a failure names the axis that is off; eps is an absolute
// distance in the unit of the values.
void ExpectNear(Vector3 a, Vector3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderCameraTest, WorldToScreenToWorldRoundTrips) {
  StartNull(800, 600);
  struct Case {
    bool ortho;
    Vector3 camPos, camEuler;
    Rect viewport;
  };
  // Covers both projections, turned cameras and viewports that fill only part of the screen, since
  // each changes a different part of the mapping.
  const Case cases[] = {
      {false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
      {false, {3, 2, -8}, {10, -20, 5}, {0, 0, 1, 1}},
      {true, {0, 1, -10}, {0, 0, 0}, {0, 0, 1, 1}},
      {false, {0, 0, -10}, {0, 0, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
      {true, {-2, 0, -5}, {0, 30, 0}, {0.1f, 0.1f, 0.6f, 0.8f}},
  };
  const Vector3 points[] = {{0, 0, 0}, {1.5f, -0.7f, 2}, {-3, 2, 4}};
  for (const Case& c : cases) {
    Camera& cam = AddCamera();
    cam.orthographic = c.ortho;
    cam.rect = c.viewport;
    cam.transform().SetPosition(c.camPos);
    cam.transform().SetEulerAngles(c.camEuler);
    for (Vector3 p : points) {
      Vector3 s = cam.WorldToScreenPoint(p);
      // The screen point keeps the depth in z, which is what gives the way back a single answer.
      ExpectNear(cam.ScreenToWorldPoint(s), p, 1e-3f);
      Vector3 v = cam.WorldToViewportPoint(p);
      ExpectNear(cam.ViewportToWorldPoint(v), p, 1e-3f);
      // A wider tolerance, because these are pixels in the hundreds rather than world units.
      ExpectNear(cam.ViewportToScreenPoint(v), s, 1e-2f);
      // The ray through the screen point passes through the world point.
      Ray r = cam.ScreenPointToRay(s);
      Vector3 toP = p - r.origin;
      // The dot product is a distance along the ray only if the direction has length one, so the
      // check below also relies on that.
      float along = Vector3::Dot(toP, r.direction);
      EXPECT_GT(along, 0);
      ExpectNear(r.GetPoint(along), p, 1e-3f);
    }
    runtime_->DestroyImmediate(&cam.gameObject());
  }
}

TEST_F(RenderCameraTest, ScreenOriginIsBottomLeftAndDepthIsDistanceAhead) {
  StartNull(800, 600);
  Camera& cam = AddCamera();
  // The camera stands at z = -10 looking along +z, so the world origin falls in the middle of
  // 800x600 at depth 10.
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {400, 300, 10}, 1e-3f);
  Vector3 upRight = cam.WorldToScreenPoint({1, 1, 0});
  EXPECT_GT(upRight.x, 400);
  EXPECT_GT(upRight.y, 300);  // world up is screen up
  // A 60° vertical field of view at distance 10 shows ±10·tan 30° vertically.
  float halfHeight = 10 * std::tan(30.0f * Mathf::Deg2Rad);
  ExpectNear(cam.ViewportToWorldPoint({0.5f, 1.0f, 10}), {0, halfHeight, 0}, 1e-3f);
  // The bottom-left pixel: half the height is about 5.77, and the 800:600 aspect widens that to
  // about 7.70 sideways.
  ExpectNear(cam.ScreenToWorldPoint({0, 0, 10}), {-halfHeight * 800 / 600, -halfHeight, 0}, 1e-3f);

  cam.orthographic = true;
  cam.orthographicSize = 5;
  // The orthographic size is half the visible height, so y = 5 lies on the top edge at pixel 600,
  // and the depth is 3 + 10 = 13.
  ExpectNear(cam.WorldToScreenPoint({0, 5, 3}), {400, 600, 13}, 1e-3f);
  EXPECT_EQ(cam.ScreenPointToRay({100, 100, 0}).direction, cam.transform().forward());
}

TEST_F(RenderCameraTest, MainIsTheFirstEnabledTaggedCamera) {
  StartNull();
  auto& other = runtime_->CreateGameObject("Other");
  other.AddComponent<Camera>();
  // A camera without the main tag never counts, even when it is the only one.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& a = AddCamera();
  Camera& b = AddCamera();
  EXPECT_EQ(Camera::main(), &a);
  a.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &b);
  // An inactive object rules its camera out just as a disabled component does.
  b.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &a);
}

TEST_F(RenderCameraTest, NullBackendSetsTheScreenAndSavesNothing) {
  StartNull(320, 200);
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 200);
  RenderSystem* rs = RenderSystem::Get();
  ASSERT_NE(rs, nullptr);
  EXPECT_FALSE(rs->hasGL());
  runtime_->RunFrame();
  LogCapture log;
  // Even after a frame has run there are no pixels to save, so the call must fail with an error
  // rather than write an empty picture.
  EXPECT_FALSE(rs->SaveScreenshot(::testing::TempDir() + "null.png"));
  EXPECT_TRUE(log.Contains("no frame", LogLevel::Error));
}

}  // namespace
