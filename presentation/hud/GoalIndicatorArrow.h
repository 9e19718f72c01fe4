#pragma once
// The goal's indicator: when the goal's mouth is not in the free part of the play screen (off
// the screen, or where HUD panels and buttons sit), an arrow at the edge of the free part points
// towards it. The free part is the screen less `insetLeft` .. `insetBottom` (canvas units): the
// HUD keeps its panels and buttons in those margins, so neither the goal nor the arrow is ever
// drawn under one. Shown while a shot is played (from the set-up to the ball's rest), hidden
// at the goal and over the scoreboard and dialogs.
//
// Sits on the arrow's own object (a HudShape arrow pointing up) below the HUD canvas; finds the
// game controller by tag and the level's goal through it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
class Image;
}  // namespace platform

namespace kickabout {

class GameManagement;

class GoalIndicatorArrow : public platform::Component {
  KB_COMPONENT(GoalIndicatorArrow, platform::Component)

 public:
  float insetLeft = 130.0f;
  float insetRight = 280.0f;
  float insetTop = 140.0f;
  float insetBottom = 24.0f;
  /// Height of the goal's mouth above the goal's origin, world units (where the arrow aims).
  float mouthHeight = 1.2f;

  /// The free part of the screen in screen pixels for the current screen and canvas scale.
  platform::Rect FreeRect() const;
  /// The screen point (pixels, bottom-left origin) the arrow aims at: the goal's mouth; false
  /// without a goal or camera.
  bool GoalScreenPoint(platform::Vector3& out) const;
  bool isShown() const { return shown_; }

  /// Where the arrow goes for a target at `target` (screen pixels, z < 0 behind the camera) in
  /// `free`: false when the target lies inside (no arrow); otherwise the arrow's centre (kept
  /// `margin` pixels inside `free`) and its turn in degrees (0 = pointing up, counter-clockwise).
  static bool Place(platform::Rect free, platform::Vector3 target, float margin,
                    platform::Vector3& centre, float& degrees);

  void Start() override;
  void LateUpdate() override;
  static void Describe(platform::TypeBuilder<GoalIndicatorArrow>& t);

 private:
  void SetShown(bool shown);
  platform::Ref<GameManagement> gameManagement_;
  platform::Ref<platform::Image> image_;
  bool shown_ = false;
};

}  // namespace kickabout
