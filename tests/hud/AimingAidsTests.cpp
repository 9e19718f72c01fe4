// The strength gauge, the path preview and the ghost of the last failed shot.
#include <gtest/gtest.h>

#include <cmath>

#include "HudTestSupport.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/aiming/TrajectoryProjectorSimple.h"

namespace kickabout::test {
namespace {

using platform::Vector3;

// Each test gets its own world with an empty scene, so the only objects in play are the ones the
// test builds itself.
class AimingAids : public ::testing::Test {
 protected:
  void SetUp() override { world.runtime().CreateEmptyScene("Aids"); }
  // Builds a gauge whose needle is a child object, so the needle's local z rotation is what the
  // player would see. The scheme flags are written after the first frame, so they hold over
  // anything the component sets while it starts.
  Speedometer& MakeGauge() {
    platform::GameObject* go = &world.runtime().CreateGameObject("Gauge");
    platform::GameObject* needle = &world.runtime().CreateGameObject("Needle");
    needle->transform().SetParent(&go->transform(), false);
    auto* s = go->AddComponent<Speedometer>();
    s->arrow = &needle->transform();
    world.runtime().RunFrame();
    s->wysiwyg = s->simple = false;  // the Standard scheme unless a test says otherwise
    return *s;
  }
  // The angle actually shown on the needle, read back from its transform as 0..360. Compared with
  // needleAngle, it proves that the gauge's state reaches the picture.
  static float NeedleZ(const Speedometer& s) { return s.arrow->localEulerAngles().z; }
  HudWorld world;
};

TEST_F(AimingAids, NeedleSwingsAtItsSpeedAndTurnsAtTheEnds) {
  Speedometer& s = MakeGauge();
  s.speed = 100.0f;  // 2 degrees per 0.02 s frame
  s.needleAngle = 6.0f;  // left below the scale by an earlier swing
  s.Pulsate(158.0f);
  EXPECT_NEAR(NeedleZ(s), 158.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s.needleAngle, 158.0f) << "the swing starts where the needle is shown";
  // The state names follow strength, not the angle: 158 is the weak end and 22 the strong one, so
  // Increase lowers needleAngle and Decrease raises it.
  world.RunFrames(1);
  EXPECT_EQ(s.state, SpeedometerState::Increase) << "from the weak end it turns back at once";
  s.needleAngle = 100.0f;
  s.state = SpeedometerState::Decrease;
  world.RunFrames(1);
  EXPECT_NEAR(s.needleAngle, 102.0f, 1e-3f) << "Decrease moves towards the weak end";
  EXPECT_NEAR(NeedleZ(s), 102.0f, 1e-3f);
  // One 2 degree step would reach 159, so the needle is held at 158 and the direction flips. The
  // next frame then moves it to 156.
  s.needleAngle = 157.0f;
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(s.needleAngle, 158.0f);
  EXPECT_EQ(s.state, SpeedometerState::Increase);
  world.RunFrames(1);
  EXPECT_NEAR(s.needleAngle, 156.0f, 1e-3f);

  // Limited strength moves the strong end from 22 to 57, which leaves the weak end at 158 as it
  // was.
  struct Case { bool limited; float low; };
  for (Case c : {Case{false, 22.0f}, Case{true, 57.0f}}) {
    s.limitedStrength = c.limited;
    s.needleAngle = c.low + 1.0f;
    s.state = SpeedometerState::Increase;
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(s.needleAngle, c.low) << "limited " << c.limited;
    EXPECT_EQ(s.state, SpeedometerState::Decrease);
    // A full round trip takes about 136 frames on the whole scale and about 102 on the limited
    // one, so 200 frames bring the needle back to the low end at least once.
    for (int i = 0; i < 200; ++i) {
      world.RunFrames(1);
      ASSERT_GE(s.needleAngle, c.low);
    }
  }
  s.Fix();
  const float fixedAt = s.needleAngle;
  world.RunFrames(5);
  EXPECT_FLOAT_EQ(s.needleAngle, fixedAt) << "a fixed needle stays";
  // Reset puts the needle in the middle of the scale: (22 + 158) / 2 = 90.
  s.Reset();
  EXPECT_FLOAT_EQ(s.needleAngle, 90.0f);
}

TEST_F(AimingAids, DeviationAndSimpleStrengthFollowTheNeedle) {
  Speedometer& s = MakeGauge();
  struct Case { float angle, deviation, simple; };
  // The deviation is flat at 1 from 87 to 93 and linear over the 65 degrees on either side. At 10
  // it runs on past the end: 1 + 0.15 * 77 / 65 = 1.1777. The Simple strength has no flat part: at
  // 90 it is 69 - 59 * 68 / 136 = 39.5.
  const Case cases[] = {
      {22.0f, 1.15f, 69.0f}, {87.0f, 1.0f, 40.8015f}, {88.0f, 1.0f, 40.3676f}, {90.0f, 1.0f, 39.5f},
      {92.0f, 1.0f, 38.6324f}, {93.0f, 1.0f, 38.1985f}, {158.0f, 0.85f, 10.0f},
      {10.0f, 1.1777f, 69.0f},  // beyond the scale: the factor is not clamped, the strength is
  };
  for (const Case& c : cases) {
    s.needleAngle = c.angle;
    EXPECT_NEAR(s.GetDeviation(1.15f, 0.85f), c.deviation, 1e-3f) << c.angle;
    EXPECT_NEAR(s.GetSimpleStrength(10.0f, 69.0f), c.simple, 1e-3f) << c.angle;
  }
  s.needleAngle = 57.0f;  // the limited low end: the Simple scheme's strongest kick in sand
  EXPECT_NEAR(s.GetSimpleStrength(10.0f, 69.0f), 53.8162f, 1e-3f);
  s.needleAngle = 22.0f;
  EXPECT_FLOAT_EQ(s.GetStrength(), 1.0f);
  s.needleAngle = 158.0f;
  EXPECT_FLOAT_EQ(s.GetStrength(), 0.1f);
  // The needle is still at 158, where the Standard scheme would give 0.85.
  s.wysiwyg = true;
  EXPECT_FLOAT_EQ(s.GetDeviation(1.15f, 0.85f), 1.0f) << "WYSIWYG kicks exactly";
}

TEST_F(AimingAids, LastStrengthMarkerNeverShowsUnderWysiwyg) {
  Speedometer& s = MakeGauge();
  platform::GameObject* marker = &world.runtime().CreateGameObject("Marker");
  s.lastStrengthIndicator = &marker->transform();
  s.needleAngle = 40.0f;
  // Fix also places the marker: 40 - 90 = -50, which reads back as 310.
  s.Fix();
  EXPECT_NEAR(marker->transform().localEulerAngles().z, 310.0f, 1e-3f) << "angle - 90, as 0..360";
  s.ShowLastStrengthIndicator(true);
  EXPECT_TRUE(marker->activeSelf());
  s.ShowLastStrengthIndicator(false);
  EXPECT_FALSE(marker->activeSelf());
  // The marker is already hidden here, so the check fails if the request to show it gets through.
  s.wysiwyg = true;
  s.ShowLastStrengthIndicator(true);
  EXPECT_FALSE(marker->activeSelf());
}

class Trajectory : public AimingAids {
 protected:
  // The line renderer goes on before the projector, which picks it up without the test assigning
  // it. Mask 1 has only bit 0 set, so layer 0 stops the path. Calling this again builds a new
  // scene and replaces both pointers, which the obstacle test relies on.
  void SetUp() override {
    AimingAids::SetUp();
    platform::GameObject* go = &world.runtime().CreateGameObject("Trajectory");
    go->AddComponent<platform::LineRenderer>();
    projector = go->AddComponent<TrajectoryProjector>();
    start = &world.runtime().CreateGameObject("Start");
    world.runtime().RunFrame();
    projector->layerMask = 1;
    projector->simple = projector->wysiwyg = false;
  }
  // Kick from the origin at (10, 10) units per second, a point every 0.1 s.
  static constexpr float kStep = 0.1f;
  // Uses the projector's own formula, so the tests check where a path ends and not the formula
  // itself.
  static Vector3 PointAt(int index) {
    return TrajectoryProjector::PlotTrajectoryAtTime({}, {10, 10, 0}, kStep * static_cast<float>(index));
  }
  // Path points lie 1 unit apart in x, so a 0.2 box centred on one point does not reach its
  // neighbours. The frame at the end lets the physics take in the new collider before a path is
  // traced.
  void AddObstacle(Vector3 at, int layer, bool trigger) {
    platform::GameObject* box = &world.runtime().CreateGameObject("Obstacle");
    box->SetLayer(layer);
    box->transform().SetPosition(at);
    auto* c = box->AddComponent<platform::BoxCollider>();
    c->SetSize({0.2f, 0.2f, 0.2f});
    c->isTrigger = trigger;
    world.runtime().RunFrame();
  }
  TrajectoryProjector* projector = nullptr;
  platform::GameObject* start = nullptr;
};

TEST_F(Trajectory, StopsAtTheFirstObstacleOnTheStoppingLayers) {
  // obstacleAt is a point index counted from 0, with -1 for no obstacle. A path stopped at index 3
  // keeps the point it hit, so it has 4 points, while a free path has 20.
  struct Case { const char* what; int obstacleAt; int layer; bool trigger; int points; };
  const Case cases[] = {
      {"nothing in the way", -1, 0, false, 20},
      {"within the first three points", 1, 0, false, 20},
      {"at the 4th point", 3, 0, false, 4},
      {"at the 11th point", 10, 0, false, 11},
      {"on a layer that does not stop the path", 3, 5, false, 20},
      {"a trigger", 3, 0, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.runtime().CreateEmptyScene("Path");
    // A fresh scene for each case keeps the previous obstacle out of the way.
    SetUp();
    if (c.obstacleAt >= 0) AddObstacle(PointAt(c.obstacleAt), c.layer, c.trigger);
    projector->CreateTrajectory(start->transform(), {10, 10, 0}, kStep, 55.0f);
    const auto& line = projector->lineRenderer->positions;
    ASSERT_EQ(static_cast<int>(line.size()), c.points);
    EXPECT_NEAR(line.back().x, PointAt(c.points - 1).x, 1e-4f);
    EXPECT_NEAR(line.back().y, PointAt(c.points - 1).y, 1e-4f);
    // A free path ends at its last point's time, 19 * 0.1 = 1.9. A stopped one reports one step
    // more than its last point: 4 points give 0.4, though the 4th lies at 0.3.
    const float expectedT = (c.points == 20 ? 19 : c.points) * kStep;
    EXPECT_NEAR(projector->lastPathTime, expectedT, 1e-4f);
  }
}

TEST_F(Trajectory, ColourIsGreenUnlessWysiwygShowsStrength) {
  projector->CreateTrajectory(start->transform(), {10, 10, 0}, kStep, 55.0f);
  for (const auto& key : projector->colorKeys) {
    EXPECT_NEAR(key.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(key.color.r, 0.0f, 1e-3f);
  }
  // Key times scale with the path's duration: 1.9 * 0.75 = 1.425 for this unobstructed path.
  EXPECT_NEAR(projector->colorKeys[3].time, projector->lastPathTime * 0.75f, 1e-5f);
  projector->wysiwyg = true;
  // The speed equals the maximum of 55 passed as the last argument, so this is a full-strength
  // kick.
  projector->CreateTrajectory(start->transform(), {55, 0, 0}, kStep, 55.0f);
  EXPECT_GT(projector->colorKeys[0].color.r, 0.4f) << "full strength starts yellow";
  EXPECT_NEAR(projector->colorKeys[0].color.g, 0.5f, 1e-3f);
}

TEST_F(Trajectory, SimpleSchemeDrawsAShortArrow) {
  projector->simple = true;
  // The velocity has length 5 and direction (0.6, 0.8), so the arrow's end lies 2.6 units along
  // it, at (1.56, 2.08).
  projector->CreateTrajectory(start->transform(), {3, 4, 0}, kStep, 55.0f);
  const auto& line = projector->lineRenderer->positions;
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(line[1].x, 0.6f * 2.6f, 1e-4f);
  EXPECT_NEAR(line[1].y, 0.8f * 2.6f, 1e-4f);
}

TEST_F(Trajectory, GhostShowsOnlyAStoredFailedShot) {
  platform::GameObject* go = &world.runtime().CreateGameObject("Ghost");
  auto* ghostLine = go->AddComponent<platform::LineRenderer>();
  auto* ghost = go->AddComponent<TrajectoryProjectorSimple>();
  world.runtime().RunFrame();

  ghost->CreateTrajectory();
  EXPECT_EQ(ghostLine->positionCount(), 0) << "no failed shot yet: nothing drawn";

  projector->CreateTrajectory(start->transform(), {10, 10, 0}, kStep, 55.0f);
  // The ghost does not watch the projector: the caller copies the points over and must store the
  // returned count too, since that count decides whether anything is drawn.
  ghost->positionsCount = projector->SaveTrajectory(ghost->positions);
  EXPECT_EQ(ghost->positionsCount, 20);
  ghost->Show(true);
  ghost->CreateTrajectory();
  ASSERT_EQ(ghostLine->positionCount(), 20);
  EXPECT_NEAR(ghostLine->positions[19].x, PointAt(19).x, 1e-4f);
  EXPECT_NEAR(ghostLine->startColor.a, 0.155f, 1e-4f);
  EXPECT_NEAR(ghostLine->endColor.a, 0.215f, 1e-4f);
  EXPECT_TRUE(ghost->isShown());

  // The ghost still holds 20 stored points, so the scheme alone cuts the line to two.
  ghost->simple = true;
  ghost->CreateTrajectory();
  EXPECT_EQ(ghostLine->positionCount(), 2) << "the Simple scheme's ghost is a two-point arrow";

  // Reset drops the stored count, which puts the ghost back in the state where nothing is drawn.
  ghost->Reset();
  ghost->Show(false);
  EXPECT_EQ(ghost->positionsCount, 0);
  EXPECT_FALSE(ghost->isShown());
}

}  // namespace
}  // namespace kickabout::test
