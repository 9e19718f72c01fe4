#pragma once
// Colour helpers shared by the two path lines.
#include "platform/math/Color.h"

namespace kickabout {

/// Hue in [0, 1) (wraps), saturation and value in [0, 1]; alpha 1.
platform::Color ColorFromHsv(float hue, float saturation, float value);

/// One key of a line's colour ramp: colour (alpha included) at a time along the line.
struct TrajectoryColorKey {
  platform::Color color;
  float time = 0.0f;
};

}  // namespace kickabout
