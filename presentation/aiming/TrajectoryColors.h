#pragma once
// Drawing helpers shared by the path preview and the ghost.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace kickabout {

/// Hue in [0, 1) (wraps), saturation and value in [0, 1]; alpha 1.
platform::Color ColorFromHsv(float hue, float saturation, float value);

/// One key of a line's colour ramp: colour (alpha included) at a time along the line.
struct TrajectoryColorKey {
  platform::Color color;
  float time = 0.0f;
};

/// Puts an arrow head at `to`, turned in the screen plane to point from `from` to `to` (the
/// sprite points up at rest, hence the -90 degrees).
void PlaceArrowHead(platform::Transform& head, platform::Vector3 from, platform::Vector3 to);

/// Gives an arrow head without a picture of its own the HUD's arrow (pointing up at rest), when
/// frames are drawn; headless runs skip it.
void GiveArrowHeadPicture(platform::SpriteRenderer* head);

}  // namespace kickabout
