/*
 * Decides in each LateUpdate whether the goal's mouth can be seen in the free part of the screen
 * and, if not, puts the arrow at that part's edge. GoalScreenPoint projects the mouth, FreeRect
 * converts the insets to pixels, and Place does the geometry on plain values without touching the
 * scene. Insets are canvas units and everything after FreeRect is screen pixels, so the canvas
 * scale has to be applied exactly once.
 */
#include "presentation/hud/GoalIndicatorArrow.h"

#include <algorithm>
#include <cmath>

#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

namespace {

// States not listed fall to the default and hide the arrow, so a new state of a running shot has
// to be added here.
bool PlayingAShot(GameState s) {
  switch (s) {
    case GameState::WaitForAdjust:
    case GameState::AdjustAngle:
    case GameState::WaitForKick:
    case GameState::StartKick:
    case GameState::KickAnimationToBall:
    case GameState::BallFlying:
    case GameState::RepeatShotCameraLerp:
    case GameState::WaitForLockCheck:
    case GameState::LockCheckLeft:
    case GameState::LockCheckRight:
      return true;
    default:
      return false;
  }
}

}  // namespace

void GoalIndicatorArrow::Describe(platform::TypeBuilder<GoalIndicatorArrow>& t) {
  t.Field("insetLeft", &GoalIndicatorArrow::insetLeft)
      .Field("insetRight", &GoalIndicatorArrow::insetRight)
      .Field("insetTop", &GoalIndicatorArrow::insetTop)
      .Field("insetBottom", &GoalIndicatorArrow::insetBottom)
      .Field("mouthHeight", &GoalIndicatorArrow::mouthHeight);
}

void GoalIndicatorArrow::Start() {
  gameManagement_ = GameManagement::FindInScene();
  image_ = GetComponent<platform::Image>();
  SetShown(false);
}

void GoalIndicatorArrow::SetShown(bool shown) {
  shown_ = shown;
  if (image_) image_->SetEnabled(shown);
}

// At scale 1 on a 1920 x 1080 screen the default insets give x 130, y 24, width 1510 and height
// 916. The floor of one pixel keeps the size positive when the insets exceed the screen.
platform::Rect GoalIndicatorArrow::FreeRect() const {
  const float scale =
      std::max(const_cast<GoalIndicatorArrow*>(this)->transform().lossyScale().x, 1e-3f);
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  const float left = insetLeft * scale, right = insetRight * scale;
  const float top = insetTop * scale, bottom = insetBottom * scale;
  return {left, bottom, std::max(1.0f, w - left - right), std::max(1.0f, h - top - bottom)};
}

// Leaves out untouched when it returns false. The depth in out.z matters as well, since Place uses
// its sign to tell a goal behind the camera.
bool GoalIndicatorArrow::GoalScreenPoint(platform::Vector3& out) const {
  GameManagement* gm = gameManagement_.get();
  platform::Camera* camera = platform::Camera::main();
  Level* level = gm ? gm->activeLevel() : nullptr;
  if (!camera || !level || !level->goal) return false;
  const platform::Vector3 mouth =
      level->goal->transform().position() + platform::Vector3{0, mouthHeight, 0};
  out = camera->WorldToScreenPoint(mouth);
  return true;
}

bool GoalIndicatorArrow::Place(platform::Rect free, platform::Vector3 target, float margin,
                               platform::Vector3& centre, float& degrees) {
  const float cx = free.x + 0.5f * free.width, cy = free.y + 0.5f * free.height;
  float dx = target.x - cx, dy = target.y - cy;
  if (target.z < 0.0f) {  // behind the camera: the projection is mirrored
    dx = -dx;
    dy = -dy;
  } else if (target.x >= free.x && target.x <= free.x + free.width && target.y >= free.y &&
             target.y <= free.y + free.height) {
    return false;
  }
  // A target behind the camera can project exactly onto the centre; pointing right then gives the
  // arrow a definite direction.
  if (dx == 0.0f && dy == 0.0f) dx = 1.0f;
  // From the centre towards the target, to the edge of the free part less the margin.
  const float hx = std::max(1.0f, 0.5f * free.width - margin);
  const float hy = std::max(1.0f, 0.5f * free.height - margin);
  // The smaller ratio belongs to the edge that is reached first. With half sizes 700 and 400 and
  // an offset of (1400, 200), the ratios are 0.5 and 2, so the arrow lands at (700, 100) from the
  // centre.
  const float t =
      std::min(dx != 0.0f ? hx / std::fabs(dx) : 1e9f, dy != 0.0f ? hy / std::fabs(dy) : 1e9f);
  // Behind the camera the projected distance means nothing, so the arrow goes all the way to the
  // edge; in front it never overshoots the target.
  const float k = target.z < 0.0f ? t : std::min(1.0f, t);
  centre = {cx + dx * k, cy + dy * k, 0.0f};
  // atan2 measures from the right-hand axis while the image points up, hence the quarter turn: a
  // target straight above gives 0, one to the right gives -90.
  degrees = std::atan2(dy, dx) * 180.0f / 3.14159265f - 90.0f;
  return true;
}

void GoalIndicatorArrow::LateUpdate() {
  GameManagement* gm = gameManagement_.get();
  auto* rt = GetComponent<platform::RectTransform>();
  platform::Vector3 target;
  if (!gm || !rt || !PlayingAShot(gm->gameState) || !GoalScreenPoint(target)) {
    SetShown(false);
    return;
  }
  const float scale = std::max(transform().lossyScale().x, 1e-3f);
  // Half the longer side is used whatever the arrow's turn, plus four pixels of air.
  const float margin = 0.5f * std::max(rt->sizeDelta().x, rt->sizeDelta().y) * scale + 4.0f;
  platform::Vector3 centre;
  float degrees = 0.0f;
  if (!Place(FreeRect(), target, margin, centre, degrees)) {
    SetShown(false);
    return;
  }
  transform().SetPosition(centre);
  transform().SetEulerAngles({0.0f, 0.0f, degrees});
  SetShown(true);
}

}  // namespace kickabout
