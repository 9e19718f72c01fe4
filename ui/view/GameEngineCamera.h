#pragma once
// Keeps the design resolution's horizontal field of view on every screen shape: a camera made
// for a 1136 x 640 screen with a 60 degree vertical field of view shows the same width of the
// world on a 4:3 tablet, a 16:9 phone and a 21:9 phone; only the visible height changes.
//
// A singleton service (created on first request, kept across scenes). The level camera asks it
// to set its camera's vertical field of view when it is created and whenever the screen's size
// changes. Main thread only.
#include <string>

#include "framework/core/GameEngineSingleton.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class Camera;
}

namespace kickabout {

class GameEngineCamera : public GameEngineSingleton<GameEngineCamera> {
  KB_COMPONENT(GameEngineCamera, GameEngineSingleton<GameEngineCamera>)

 public:
  /// The screen the content was framed on, and the vertical field of view (degrees) it was
  /// framed with. Content may change them; the rule below keeps their horizontal angle.
  float designTimeVerticalFieldOfView = 60.0f;
  float designTimeWidth = 1136.0f;
  float designTimeHeight = 640.0f;
  /// The design's horizontal field of view, radians (set by UpdateCameraFOV_VerticalMinus).
  float hFOVInRads = 0.0f;

  /// The design's horizontal field of view, radians.
  float DesignHorizontalFieldOfViewRadians() const;
  /// The vertical field of view (degrees) that shows the design's horizontal angle on a screen
  /// of this aspect ratio (width / height). A ratio that is not a positive number gives the
  /// design's own vertical angle (logged).
  float VerticalFieldOfViewForAspect(float aspect) const;
  /// Applies the rule for the current screen to `camera`, or to every enabled camera when it
  /// is nullptr. Returns the vertical field of view applied (degrees).
  float UpdateCameraFOV_VerticalMinus(platform::Camera* camera = nullptr);

  static void Describe(platform::TypeBuilder<GameEngineCamera>& t);
};

}  // namespace kickabout
