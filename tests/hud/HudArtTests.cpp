// The play screen's drawn pieces: the shapes the HUD pictures are made of, the path's whole
// colour ramp, the goal indicator's placement, the gauge's scale per scheme, and the HUD
// template's use of them on a real level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HudTestSupport.h"
#include "game/course/ControlMethod.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "presentation/aiming/GradientLineRenderer.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/hud/GoalIndicatorArrow.h"
#include "presentation/hud/Hud.h"
#include "presentation/hud/HudShape.h"

namespace kickabout::test {
namespace {

using platform::Rect;
using platform::Vector3;

TEST(HudShapes, CoverInsideAndLeaveTheirCornersAndHolesClear) {
  struct Case {
    const char* what;
    HudShapeKind kind;
    float u, v;
    bool covered;
  };
  // A 200 x 100 element; a rounded rectangle with 30-unit corners.
  const Case cases[] = {
      {"panel middle", HudShapeKind::RoundedRect, 0.5f, 0.5f, true},
      {"panel edge middle", HudShapeKind::RoundedRect, 0.01f, 0.5f, true},
      {"panel corner", HudShapeKind::RoundedRect, 0.01f, 0.02f, false},
      {"panel corner, inside the arc", HudShapeKind::RoundedRect, 0.1f, 0.2f, true},
      {"ring's hole", HudShapeKind::Ring, 0.5f, 0.5f, false},
      {"ring's band", HudShapeKind::Ring, 0.5f, 0.95f, true},
      {"outside the ring", HudShapeKind::Ring, 0.02f, 0.02f, false},
      {"disc middle", HudShapeKind::Disc, 0.5f, 0.5f, true},
      {"arrow tip", HudShapeKind::Arrow, 0.5f, 0.97f, true},
      {"beside the arrow's tip", HudShapeKind::Arrow, 0.15f, 0.95f, false},
      {"arrow shaft", HudShapeKind::Arrow, 0.5f, 0.1f, true},
      {"beside the shaft", HudShapeKind::Arrow, 0.1f, 0.1f, false},
  };
  for (const Case& c : cases) {
    const HudShape::Sample s = HudShape::Evaluate(c.kind, c.u, c.v, 200, 100, 30, 0.25f, 0);
    EXPECT_EQ(s.alpha > 0.5f, c.covered) << c.what;
  }
  // The picture keeps the alpha edges soft (sampled coverage), not a hard step.
  const auto px = HudShape::MakePixels(HudShapeKind::Disc, 32, 32, 32, 32, 0, 0, 0);
  int partial = 0;
  for (size_t i = 3; i < px.size(); i += 4) partial += (px[i] > 0 && px[i] < 255) ? 1 : 0;
  EXPECT_GT(partial, 20);
}

TEST(GoalIndicator, PointsFromTheEdgeOfTheFreePartTowardsTheGoal) {
  const Rect free{130, 24, 870, 556};  // 1280 x 720 less the HUD's margins
  struct Case {
    const char* what;
    Vector3 goal;
    bool shown;
    float x, y, degrees;
  };
  const Case cases[] = {
      {"in the free part", {600, 300, 50}, false, 0, 0, 0},
      {"far right at the middle's height", {3000, 302, 50}, true, 1000 - 30, 302, -90},
      {"under the kick button (bottom right)", {1150, 120, 50}, true, 0, 0, 0},
      {"straight above", {565, 2000, 50}, true, 565, 580 - 30, 0},
      {"far left", {-500, 302, 50}, true, 130 + 30, 302, 90},
  };
  for (const Case& c : cases) {
    Vector3 at;
    float degrees = 0;
    const bool shown = GoalIndicatorArrow::Place(free, c.goal, 30, at, degrees);
    EXPECT_EQ(shown, c.shown) << c.what;
    if (!shown) continue;
    EXPECT_GE(at.x, free.x + 30 - 1e-3f) << c.what;
    EXPECT_LE(at.x, free.x + free.width - 30 + 1e-3f) << c.what;
    EXPECT_GE(at.y, free.y + 30 - 1e-3f) << c.what;
    EXPECT_LE(at.y, free.y + free.height - 30 + 1e-3f) << c.what;
    if (c.x != 0) {
      EXPECT_NEAR(at.x, c.x, 0.5f) << c.what;
      EXPECT_NEAR(at.y, c.y, 0.5f) << c.what;
      EXPECT_NEAR(degrees, c.degrees, 0.5f) << c.what;
    }
    // The arrow (pointing up at 0 degrees) points at the goal.
    const float a = (degrees + 90.0f) * 3.14159265f / 180.0f;
    const float dx = c.goal.x - at.x, dy = c.goal.y - at.y;
    EXPECT_GT((std::cos(a) * dx + std::sin(a) * dy) / std::sqrt(dx * dx + dy * dy), 0.99f)
        << c.what;
  }
  // Behind the camera the projection is mirrored: the arrow points away from the mirrored point.
  Vector3 at;
  float degrees = 0;
  ASSERT_TRUE(GoalIndicatorArrow::Place(free, {600, 300, -5}, 30, at, degrees));
}

// The path draws its whole colour ramp: each point takes the ramp at its own time, so a strong
// WYSIWYG kick runs through the middle keys' hues instead of a straight blend of the two ends.
TEST(PathPreview, EveryPointTakesTheRampAtItsTime) {
  HudWorld world;
  world.runtime().CreateEmptyScene("Path");
  platform::GameObject& go = world.runtime().CreateGameObject("Trajectory");
  auto* line = go.AddComponent<GradientLineRenderer>();
  auto* projector = go.AddComponent<TrajectoryProjector>();
  platform::GameObject& start = world.runtime().CreateGameObject("Start");
  world.runtime().RunFrame();
  projector->layerMask = 0;
  projector->simple = false;
  projector->wysiwyg = true;
  constexpr float kStep = 0.05f;
  projector->CreateTrajectory(start.transform(), {55, 20, 0}, kStep, 55.0f);
  ASSERT_EQ(line->positionCount(), TrajectoryProjector::kMaxTrajectories);
  ASSERT_EQ(line->pointColors.size(), line->positions.size());
  for (int i = 0; i < line->positionCount(); ++i) {
    const platform::Color want = projector->ColorAtTime(static_cast<float>(i) * kStep);
    const platform::Color got = line->ColorOfPoint(i);
    EXPECT_NEAR(got.r, want.r, 1e-5f) << "point " << i;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << "point " << i;
  }
  EXPECT_EQ(line->ColorOfPoint(0), projector->colorKeys[0].color);
  EXPECT_EQ(line->ColorOfPoint(19), projector->colorKeys[3].color)
      << "the last quarter keeps the last key";
  // Halfway the ramp is at its third key (time T/2), not at the blend of the ends.
  const platform::Color mid = line->ColorOfPoint(10);
  const platform::Color blend = platform::Color::Lerp(projector->colorKeys[0].color,
                                                      projector->colorKeys[3].color, 10.0f / 19.0f);
  EXPECT_GT(std::fabs(mid.r - blend.r) + std::fabs(mid.g - blend.g), 0.05f);
  // A line without per-point colours (or a stale count) falls back to the two-colour blend.
  line->pointColors.clear();
  EXPECT_EQ(line->ColorOfPoint(0), line->startColor);
  EXPECT_EQ(line->ColorOfPoint(19), line->endColor);
}

// On a real level with the shipped HUD: the kick button's gauge shows the scale of the scheme
// (accuracy under Standard, strength under Simple, a ball picture under WYSIWYG), and the HUD's
// texts use the game font.
TEST(HudTemplate, GaugeShowsTheScaleOfTheSchemeAndTextsUseTheGameFont) {
  struct Case {
    ControlMethod scheme;
    bool standard, simple, wysiwyg;
  };
  for (const Case c : {Case{ControlMethod::Standard, true, false, false},
                       Case{ControlMethod::Simple, false, true, false},
                       Case{ControlMethod::WYSIWYG, false, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.scheme));
    HudWorld world;
    GameProfile::Initialize();
    GameProfile::Instance()->controlMethod = c.scheme;
    GameManagement* gm = world.LoadLevel("meadow_4");
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->hud.get(), nullptr);
    Speedometer* gauge = gm->hud->GetSpeedometer();
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(gauge->scaleStandard && gauge->scaleSimple && gauge->faceWysiwyg);
    EXPECT_EQ(gauge->scaleStandard->activeSelf(), c.standard);
    EXPECT_EQ(gauge->scaleSimple->activeSelf(), c.simple);
    EXPECT_EQ(gauge->faceWysiwyg->activeSelf(), c.wysiwyg);
    int texts = 0;
    for (platform::Text* t : gm->hud->gameObject().GetComponentsInChildren<platform::Text>(true)) {
      ++texts;
      EXPECT_EQ(t->font, "Dosis") << t->gameObject().name();
    }
    EXPECT_GT(texts, 20);
  }
}

}  // namespace
}  // namespace kickabout::test
