// Legibility of the play screen, measured on the real levels through the real controller, HUD
// and camera: at the first aim (a drag in progress, held as a player holds it) and at every rest
// point of every pinned line, at 1280x720, 1024x768 and 2520x1080:
//   - the ball is at least 16 pixels across at 1280x720, and ringed while the player aims;
//   - the kicker is at least 40 pixels tall;
//   - the goal's mouth is on screen clear of every HUD element, or else its indicator arrow is;
//   - no HUD element covers the ball, the kicker or the first half of the path preview;
//   - the view never reaches below the level's bottom marker (the foot of its ground).
// A failure names the level, the screen, the checkpoint, the object and the pixel numbers. Each
// checkpoint also prints one "legibility:" line with its numbers, for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "game/ball/Ball.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "game/course/LevelDefinition.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "game/flow/Striker.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/camera/GameCamera.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/GoalIndicatorArrow.h"
#include "presentation/hud/Hud.h"
#include "presentation/tutorial/Tutorial.h"
#include "support/PinnedLines.h"

namespace kickabout::test {
namespace {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;


struct Screen {
  int w, h;
  const char* name;
};
constexpr Screen kScreens[] = {{1280, 720, "16:9"}, {1024, 768, "4:3"}, {2520, 1080, "21:9"}};

constexpr float kBallRadius = 0.5f;
constexpr float kMinBallPixels = 16.0f;  // at 1280x720
constexpr float kMinKickerPixels = 40.0f;
constexpr int kFinger = 7;
constexpr float kHoldSeconds = 1.2f;    // the drag held, as a player looks at the preview
constexpr float kSettleSeconds = 0.6f;  // after the ball came to rest, before looking

struct Shot {
  float angle, strength;
};

std::vector<Shot> ParseShots(const std::string& text) {
  std::vector<Shot> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    const size_t colon = item.find(':');
    out.push_back({std::strtof(item.substr(0, colon).c_str(), nullptr),
                   std::strtof(item.substr(colon + 1).c_str(), nullptr)});
  }
  return out;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

std::string RectText(const Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return buf;
}

/// One drawn HUD element: its name and screen rectangle (pixels).
struct HudBox {
  std::string name;
  Rect rect;
};

/// Every HUD graphic that draws something this frame, except the ball's ring and the goal's
/// arrow (checked on their own): visible, not fully transparent, texts with text.
std::vector<HudBox> DrawnHud(platform::Runtime& runtime) {
  std::vector<HudBox> out;
  const Rect screen{0, 0, static_cast<float>(platform::Screen::width()),
                    static_cast<float>(platform::Screen::height())};
  for (platform::Graphic* g : runtime.FindObjectsOfType<platform::Graphic>()) {
    if (!g->enabled() || !g->gameObject().activeInHierarchy() || g->color.a < 0.02f) continue;
    if (g->GetComponent<BallMarker>() || g->GetComponent<GoalIndicatorArrow>()) continue;
    if (auto* t = dynamic_cast<platform::Text*>(g); t && t->text().empty()) continue;
    auto* rt = g->GetComponent<platform::RectTransform>();
    if (!rt) continue;
    const Rect r = rt->worldRect();
    if (r.width <= 0 || r.height <= 0 || !Overlaps(r, screen)) continue;
    out.push_back({g->gameObject().name(), r});
  }
  return out;
}

/// The kicker's extent on the screen: the projected corners of its meshes' bounds.
Rect KickerOnScreen(const platform::Camera& camera, Striker& striker) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (platform::MeshRenderer* mr :
       striker.gameObject().GetComponentsInChildren<platform::MeshRenderer>()) {
    if (!mr->enabled() || !mr->gameObject().activeInHierarchy()) continue;
    auto mesh = mr->GetMesh();
    if (!mesh) continue;
    const auto m = mr->transform().localToWorldMatrix();
    for (const Vector3& p : mesh->positions) {
      const Vector3 s = camera.WorldToScreenPoint(m.MultiplyPoint3x4(p));
      x0 = std::min(x0, s.x);
      x1 = std::max(x1, s.x);
      y0 = std::min(y0, s.y);
      y1 = std::max(y1, s.y);
    }
  }
  if (x1 < x0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

/// What one checkpoint measured.
struct Measured {
  float ballPixels = 0;
  float kickerPixels = 0;
  std::string goal;  // "on screen", "arrow" or "hidden"
};

class Looker {
 public:
  Looker(HudWorld& world, GameManagement& gm, const Screen& screen, std::string scene)
      : world_(world), gm_(gm), screen_(screen), scene_(std::move(scene)) {}

  /// Checks one checkpoint; failures name it. `aiming`: a drag is in progress (path shown).
  Measured Check(const std::string& checkpoint, bool aiming) {
    const std::string where = scene_ + " " + screen_.name + " " + checkpoint + ": ";
    Measured m;
    platform::Camera* camera =
        gm_.gameCamera ? gm_.gameCamera->GetComponent<platform::Camera>() : nullptr;
    if (!camera || !gm_.ball || !gm_.striker || !gm_.activeLevel()) {
      ADD_FAILURE() << where << "the level lacks its camera, ball, kicker or level";
      return m;
    }
    const auto hud = DrawnHud(world_.runtime());
    const auto coveredBy = [&](const Rect& r) -> const HudBox* {
      for (const HudBox& b : hud)
        if (Overlaps(b.rect, r)) return &b;
      return nullptr;
    };
    const Rect screenRect{0, 0, static_cast<float>(screen_.w), static_cast<float>(screen_.h)};

    // Ball.
    const Vector3 c = gm_.ball->transform().position();
    const Vector3 sc = camera->WorldToScreenPoint(c);
    const Vector3 sr = camera->WorldToScreenPoint(c + Vector3{kBallRadius, 0, 0});
    const float r = std::fabs(sr.x - sc.x);
    m.ballPixels = 2 * r;
    const Rect ballRect{sc.x - r, sc.y - r, 2 * r, 2 * r};
    EXPECT_TRUE(sc.z > 0 && Contains(screenRect, {sc.x, sc.y}))
        << where << "ball off screen at " << sc.x << ", " << sc.y;
    if (screen_.w == 1280 && screen_.h == 720) {
      EXPECT_GE(m.ballPixels, kMinBallPixels) << where << "ball " << m.ballPixels << " px across";
    }
    if (const HudBox* b = coveredBy(ballRect))
      ADD_FAILURE() << where << "HUD '" << b->name << "' " << RectText(b->rect)
                    << " covers the ball " << RectText(ballRect);

    // Kicker (beside the ball while a shot is set up).
    const Rect kicker = KickerOnScreen(*camera, *gm_.striker);
    m.kickerPixels = kicker.height;
    EXPECT_GE(kicker.height, kMinKickerPixels)
        << where << "kicker " << kicker.height << " px tall " << RectText(kicker);
    if (const HudBox* b = coveredBy(kicker))
      ADD_FAILURE() << where << "HUD '" << b->name << "' " << RectText(b->rect)
                    << " covers the kicker " << RectText(kicker);

    // Goal, or its indicator.
    auto* arrow = world_.runtime().FindObjectOfType<GoalIndicatorArrow>();
    Level& level = *gm_.activeLevel();
    if (level.goal) {
      const Vector3 g =
          camera->WorldToScreenPoint(level.goal->transform().position() + Vector3{0, 1.2f, 0});
      const Rect mouth{g.x - 6, g.y - 6, 12, 12};
      const bool onScreen = g.z > 0 && Contains(screenRect, {g.x, g.y});
      const HudBox* over = onScreen ? coveredBy(mouth) : nullptr;
      if (onScreen && !over) {
        m.goal = "on screen";
      } else if (arrow && arrow->isShown()) {
        m.goal = "arrow";
        const Rect a = arrow->GetComponent<platform::RectTransform>()->worldRect();
        EXPECT_TRUE(Contains(screenRect, {a.x, a.y}) &&
                    Contains(screenRect, {a.x + a.width, a.y + a.height}))
            << where << "goal arrow " << RectText(a) << " leaves the screen";
        if (const HudBox* b = coveredBy(a))
          ADD_FAILURE() << where << "HUD '" << b->name << "' " << RectText(b->rect)
                        << " covers the goal arrow " << RectText(a);
      } else {
        m.goal = "hidden";
        ADD_FAILURE() << where << "goal at " << g.x << ", " << g.y
                      << (over ? " under HUD '" + over->name + "' " + RectText(over->rect)
                               : std::string(" off screen"))
                      << " and no indicator";
      }
    }

    // The path preview's first half.
    if (aiming) {
      TrajectoryProjector* tp = gm_.hud ? gm_.hud->trajectoryProjector.get() : nullptr;
      EXPECT_TRUE(tp && tp->isShown()) << where << "no path preview while aiming";
      if (tp && tp->lineRenderer) {
        const auto& pts = tp->lineRenderer->positions;
        const size_t half = (pts.size() + 1) / 2;
        for (size_t i = 0; i + 1 < half; ++i)
          for (int k = 0; k < 4; ++k) {
            const Vector3 p = Vector3::Lerp(pts[i], pts[i + 1], static_cast<float>(k) / 4.0f);
            const Vector3 s = camera->WorldToScreenPoint(p);
            if (const HudBox* b = coveredBy({s.x - 2, s.y - 2, 4, 4})) {
              ADD_FAILURE() << where << "HUD '" << b->name << "' " << RectText(b->rect)
                            << " covers the path preview at point " << i << " (" << s.x << ", "
                            << s.y << ")";
              i = half;
              break;
            }
          }
      }
      auto* marker = world_.runtime().FindObjectOfType<BallMarker>();
      EXPECT_TRUE(marker && marker->isShown()) << where << "the ball is not ringed while aiming";
      if (marker) {
        EXPECT_GT(marker->diameterPixels(), m.ballPixels + 4)
            << where << "the ring would cover the ball";
      }
    }

    // No view below the foot of the level.
    if (level.borderBottom) {
      const float depth = -camera->transform().position().z;
      const float viewBottom = camera->ScreenToWorldPoint({sc.x, 0, depth}).y;
      EXPECT_GE(viewBottom, level.borderBottom->position().y - 0.05f)
          << where << "the view reaches " << (level.borderBottom->position().y - viewBottom)
          << " units below the level's ground";
    }
    std::printf("legibility: %s %s %s ball %.1f px kicker %.1f px goal %s\n", scene_.c_str(),
                screen_.name, checkpoint.c_str(), m.ballPixels, m.kickerPixels, m.goal.c_str());
    return m;
  }

 private:
  HudWorld& world_;
  GameManagement& gm_;
  const Screen& screen_;
  std::string scene_;
};

/// A fresh game at `screen`, the level loaded under `wind` and ready for the first aim, any
/// opening tutorial card closed as a player would.
struct LevelRun {
  HudWorld world;
  GameManagement* gm = nullptr;

  LevelRun(const Screen& screen, const std::string& scene, int wind, bool draw) {
    platform::Screen::SetSize(screen.w, screen.h);
    platform::RegisterAnimTypes();
    platform::RegisterAudioTypes();
    if (draw) {
      platform::RenderOptions options;
      options.mode = platform::RenderOptions::Mode::Offscreen;
      options.width = screen.w;
      options.height = screen.h;
      if (!platform::StartRendering(world.runtime(), options)) ADD_FAILURE() << "no GL surface";
    }
    GameProfile::Initialize();
    if (auto record = GameProfile::Instance()->FindLevelDefinition(scene)) {
      record->windSpeedMin = wind;
      record->windSpeedMax = wind;
    }
    gm = world.LoadLevel(scene);
    if (!gm) return;
    CloseCards();
  }

  bool CardOpen() {
    Tutorial* t = world.runtime().FindObjectOfType<Tutorial>();
    return t && t->gameObject().activeInHierarchy();
  }

  /// Closes tutorial cards (the level's opening card, a card an area shows) with their OK
  /// button, as a player would, until the level waits for the aim.
  void CloseCards() {
    world.RunUntil(
        [&] {
          if (CardOpen()) world.Press(GameManagement::kButtonTutorialOk);
          return gm->gameState == GameState::WaitForAdjust && !CardOpen();
        },
        10);
  }

  /// Where a player puts the finger down for this shot. The controller keeps the drag's anchor
  /// (drawn as the anchor marker) the drag's length behind the finger, so the anchor and the
  /// finger's end both sit on the screen while the player looks: they go inside a touch area,
  /// clear of what the player wants to see (the ball, the kicker and the first half of the path
  /// the shot will draw), with room for the drag. The aim depends only on the drag's direction
  /// and length, not on where it starts. The path is the one the game's own projector will draw
  /// for the kick this drag makes (angle clamped as the controller clamps it, the ball type's
  /// time step, the sand's weaker kick, the cut at the first obstacle), and the anchor is where
  /// the controller puts it for a touch at the returned point (behind the finger along the aim
  /// it holds now). Falls back to the screen's middle (no anchor planned).
  struct Touch {
    Vector2 start;
    std::optional<Vector2> anchor;
    std::vector<Vector3> path;  // the path the touch was chosen to keep clear
  };
  Touch TouchStart(const Shot& shot, float dragPixels) {
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    platform::Camera* camera =
        gm->gameCamera ? gm->gameCamera->GetComponent<platform::Camera>() : nullptr;
    TrajectoryProjector* projector = gm->hud ? gm->hud->trajectoryProjector.get() : nullptr;
    if (!camera || !gm->ball || !gm->hud || !projector) return {{w * 0.5f, h * 0.5f}, {}};
    const auto direction = [](float degrees) {
      return Vector2{std::cos(degrees * platform::Mathf::Deg2Rad),
                     std::sin(degrees * platform::Mathf::Deg2Rad)};
    };
    const Vector2 dir = direction(shot.angle);
    const float aimAngle = platform::Mathf::Clamp(shot.angle, GameManagement::MIN_SHOOT_ANGLE,
                                                  GameManagement::MAX_SHOOT_ANGLE);
    const float kickStrength =
        platform::Mathf::Lerp(gm->minShotStrength, gm->maxShotStrength, dragPixels / (w / 6.0f)) *
        (gm->ball->inSandBunker ? GameManagement::SAND_STRENGTH_FACTOR : 1.0f);
    const Vector2 aim = direction(aimAngle);
    std::array<Vector3, TrajectoryProjector::kMaxTrajectories> path;
    const int n = projector->PredictPath(gm->ball->transform().position(),
                                         Vector3{aim.x, aim.y, 0} * kickStrength,
                                         gm->ball->predictionTimeStep(), path);
    // The first half, as the legibility check reads it.
    std::vector<Vector2> half;
    for (int i = 0; i < (n + 1) / 2; ++i) {
      const Vector3 sp = camera->WorldToScreenPoint(path[static_cast<size_t>(i)]);
      half.push_back({sp.x, sp.y});
    }
    // The ball, and the kicker on either side of it (it steps round when the aim turns over).
    std::vector<Rect> boxes;
    const Vector3 sb = camera->WorldToScreenPoint(gm->ball->transform().position());
    const Vector3 sr =
        camera->WorldToScreenPoint(gm->ball->transform().position() + Vector3{kBallRadius, 0, 0});
    const float br = std::fabs(sr.x - sb.x);
    boxes.push_back({sb.x - br, sb.y - br, 2 * br, 2 * br});
    if (gm->striker) {
      const Rect k = KickerOnScreen(*camera, *gm->striker);
      boxes.push_back(k);
      boxes.push_back({2 * sb.x - k.x - k.width, k.y, k.width, k.height});
    }
    const auto toSegment = [](Vector2 p, Vector2 a, Vector2 b) {
      const Vector2 ab = b - a;
      const float len2 = ab.SqrMagnitude();
      const float t =
          len2 > 0 ? platform::Mathf::Clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
      return (p - (a + ab * t)).Magnitude();
    };
    const auto toBox = [](Vector2 p, const Rect& r) {
      const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
      const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
      return std::sqrt(dx * dx + dy * dy);
    };
    const auto clearOf = [&](Vector2 p) {
      float nearest = 1e9f;
      for (size_t i = 0; i < half.size(); ++i)
        nearest = std::min(nearest, toSegment(p, half[i], half[i + 1 < half.size() ? i + 1 : i]));
      for (const Rect& r : boxes) nearest = std::min(nearest, toBox(p, r));
      return nearest;
    };
    // The marker is a box round the anchor: clear means its corners miss what is avoided too.
    float markerReach = 0.0f;
    if (gm->hud->imageTrajectoryRefPoint) {
      const Rect m = gm->hud->imageTrajectoryRefPoint->worldRect();
      markerReach = 0.5f * std::sqrt(m.width * m.width + m.height * m.height);
    }
    const float clearance = 0.06f * h + 30.0f;  // beyond the marker's corners
    const float range = gm->maxShotStrength - gm->minShotStrength;
    const float startPixels =
        platform::Mathf::Clamp((gm->strength - gm->minShotStrength) / range, 0.0f, 1.0f) *
        (w / 6.0f);
    const Vector2 held = direction(gm->angle);
    Touch best{{w * 0.5f, h * 0.5f}, {}, {path.begin(), path.begin() + n}};
    float bestScore = -1e9f;
    for (int gy = 1; gy < 10; ++gy)
      for (int gx = 1; gx < 16; ++gx) {
        const Vector2 anchor{w * static_cast<float>(gx) / 16.0f,
                             h * static_cast<float>(gy) / 10.0f};
        const Vector2 start = anchor + held * startPixels;
        const Vector2 end = anchor + dir * dragPixels;
        if (!gm->hud->TouchAreaContainsPoint(start) || end.x < 0 || end.x > w || end.y < 0 ||
            end.y > h)
          continue;
        const float nearest = std::min(clearOf(anchor) - markerReach, clearOf(end));
        // Clear of everything first; then, among clear points, near the screen's middle.
        const float score = std::min(nearest, clearance) -
                            0.01f * (anchor - Vector2{w * 0.5f, h * 0.5f}).Magnitude();
        if (score > bestScore) {
          bestScore = score;
          best.start = start;
          best.anchor = anchor;
        }
      }
    return best;
  }

  /// Touch down where a player would (TouchStart) and drag to the shot, as scripted play does;
  /// the touch stays down.
  bool Aim(const Shot& shot) {
    auto& input = world.input();
    const float w = static_cast<float>(platform::Screen::width());
    const float range = gm->maxShotStrength - gm->minShotStrength;
    const float d = (shot.strength - gm->minShotStrength) / range * (w / 6.0f);
    const Touch touch = TouchStart(shot, d);
    input.InjectTouchBegin(kFinger, touch.start);
    world.RunFrames(1);
    if (gm->gameState != GameState::AdjustAngle) return false;
    const Vector2 ref{gm->trajectoryRefPoint.x, gm->trajectoryRefPoint.y};
    // The touch was chosen for where the anchor marker would be; it must be there, or the
    // choice kept nothing clear.
    if (touch.anchor) {
      EXPECT_LT((ref - *touch.anchor).Magnitude(), 1.0f)
          << "the drag's anchor is at " << ref.x << ", " << ref.y << ", not at " << touch.anchor->x
          << ", " << touch.anchor->y << " where the touch placed it";
    }
    const Vector2 dir{std::cos(shot.angle * platform::Mathf::Deg2Rad),
                      std::sin(shot.angle * platform::Mathf::Deg2Rad)};
    input.InjectTouchMove(kFinger, ref + dir * std::max(d * 0.5f, 1.0f));
    world.RunFrames(1);
    input.InjectTouchMove(kFinger, ref + dir * d);
    world.RunFrames(1);
    // And the preview the drag made is the path that was kept clear.
    if (touch.anchor && gm->hud->trajectoryProjector &&
        gm->hud->trajectoryProjector->lineRenderer) {
      const auto& drawn = gm->hud->trajectoryProjector->lineRenderer->positions;
      EXPECT_EQ(drawn.size(), touch.path.size()) << "the preview draws another path than planned";
      for (size_t i = 0; i < std::min(drawn.size(), touch.path.size()); ++i)
        EXPECT_LT(Vector3::Distance(drawn[i], touch.path[i]), 0.01f)
            << "the preview's point " << i << " is not where the touch planned it";
    }
    return true;
  }

  /// Lifts the finger, kicks and waits until the ball rests again (or the goal); false when the
  /// shot never ended.
  bool KickAndWait() {
    auto& input = world.input();
    input.InjectTouchEnd(kFinger);
    world.RunFrames(1);
    const int before = gm->finishedShots;
    input.InjectCustomButton(GameManagement::kButtonShoot, true);
    world.RunFrames(1);
    input.InjectCustomButton(GameManagement::kButtonShoot, false);
    if (!world.RunUntil([&] { return gm->finishedShots > before; }, 60)) return false;
    if (gm->achievedGoal) return true;
    CloseCards();
    world.RunFrames(static_cast<int>(kSettleSeconds / 0.02f));
    CloseCards();
    return true;
  }
};

std::string ScreenTag(const Screen& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// ---------------------------------------------------------------- first aim, drawn

struct AimCase {
  std::string scene;
  Screen screen;
};

std::vector<AimCase> AimCases() {
  std::vector<AimCase> out;
  std::set<std::string> seen;
  for (const PinnedLine& p : kPinnedLines)
    if (seen.insert(p.scene).second)
      for (const Screen& s : kScreens) out.push_back({p.scene, s});
  return out;
}

/// The first shot of the scene's wind-0 line (or its first line).
Shot FirstShot(const std::string& scene, int* wind) {
  const PinnedLine* pick = nullptr;
  for (const PinnedLine& p : kPinnedLines)
    if (scene == p.scene && (!pick || p.wind == 0)) pick = &p;
  *wind = pick ? pick->wind : 0;
  const auto shots = ParseShots(pick ? pick->shots : "45:30");
  return shots.front();
}

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.scene << " at " << c.screen.name; }

class LegibilityFirstAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(LegibilityFirstAim, EverythingReadsAndTheBallIsRinged) {
  const AimCase& c = GetParam();
  int wind = 0;
  const Shot shot = FirstShot(c.scene, &wind);
  LevelRun run(c.screen, c.scene, wind, true);
  ASSERT_NE(run.gm, nullptr) << c.scene;
  ASSERT_EQ(run.gm->gameState, GameState::WaitForAdjust) << c.scene << " never got ready to aim";
  ASSERT_TRUE(run.Aim(shot)) << c.scene << ": the aiming touch was not taken";
  run.world.RunFrames(static_cast<int>(kHoldSeconds / 0.02f));
  Looker look(run.world, *run.gm, c.screen, c.scene);
  (void)look.Check("first aim", true);

  // The ring is drawn: its colour shows on the circle round the ball.
  auto* marker = run.world.runtime().FindObjectOfType<BallMarker>();
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  ASSERT_TRUE(marker && rs);
  platform::Camera* camera = run.gm->gameCamera->GetComponent<platform::Camera>();
  const Vector3 s = camera->WorldToScreenPoint(run.gm->ball->transform().position());
  const float radius = 0.45f * marker->diameterPixels();
  int ringed = 0;
  for (int k = 0; k < 16; ++k) {
    const float a = static_cast<float>(k) * 6.2831853f / 16.0f;
    const platform::Color px = rs->ReadPixel(static_cast<int>(s.x + radius * std::cos(a)),
                                             static_cast<int>(s.y + radius * std::sin(a)));
    if (px.r > 0.8f && px.g > 0.65f && px.b < 0.55f) ++ringed;  // the ring's warm yellow
  }
  EXPECT_GE(ringed, 10) << c.scene << " " << c.screen.name << ": the ring shows on " << ringed
                        << " of 16 points round the ball";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LegibilityFirstAim, ::testing::ValuesIn(AimCases()),
                         [](const ::testing::TestParamInfo<AimCase>& info) {
                           return info.param.scene + "_" + ScreenTag(info.param.screen);
                         });

// ---------------------------------------------------------------- rest points, headless

struct RestCase {
  PinnedLine line;
  Screen screen;
};

std::vector<RestCase> RestCases() {
  std::vector<RestCase> out;
  for (const PinnedLine& p : kPinnedLines)
    for (const Screen& s : kScreens) out.push_back({p, s});
  return out;
}

void PrintTo(const RestCase& c, std::ostream* os) {
  *os << c.line.scene << " wind " << c.line.wind << " \"" << c.line.shots << "\" at "
      << c.screen.name;
}

class LegibilityRestPoints : public ::testing::TestWithParam<RestCase> {};

TEST_P(LegibilityRestPoints, EverythingReadsWhereTheBallComesToRest) {
  const RestCase& c = GetParam();
  LevelRun run(c.screen, c.line.scene, c.line.wind, false);
  ASSERT_NE(run.gm, nullptr) << c.line.scene;
  Looker look(run.world, *run.gm, c.screen, c.line.scene);
  const auto shots = ParseShots(c.line.shots);
  for (size_t i = 0; i < shots.size(); ++i) {
    ASSERT_EQ(run.gm->gameState, GameState::WaitForAdjust) << c.line.scene << " shot " << (i + 1);
    ASSERT_TRUE(run.Aim(shots[i])) << c.line.scene << " shot " << (i + 1);
    ASSERT_TRUE(run.KickAndWait()) << c.line.scene << " shot " << (i + 1) << " never ended";
    if (run.gm->achievedGoal) break;
    (void)look.Check("rest after shot " + std::to_string(i + 1), false);
  }
}

INSTANTIATE_TEST_SUITE_P(AllLines, LegibilityRestPoints, ::testing::ValuesIn(RestCases()),
                         [](const ::testing::TestParamInfo<RestCase>& info) {
                           const int w = info.param.line.wind;
                           return std::string(info.param.line.scene) + "_wind_" +
                                  (w < 0 ? "m" : "") + std::to_string(std::abs(w)) + "_" +
                                  ScreenTag(info.param.screen);
                         });

}  // namespace
}  // namespace kickabout::test
