/*
 * Turns the star from an angle that Spin starts, Update advances and Reset clears.
 */
#include "presentation/scoreboard/Star.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void Star::Describe(platform::TypeBuilder<Star>& t) { t.Field("rotation", &Star::rotation); }

void Star::Spin() {
  rotation = SPIN_START;
  Apply();
  rotating = true;
}

void Star::Reset() {
  rotation = 0.0f;
  rotating = false;
  Apply();
}

void Star::Update() {
  if (!rotating) return;
  rotation += SPIN_SPEED * platform::Time::deltaTime();
  // Half a turn at 450 degrees per second takes about 0.4 s; the overshoot is dropped so the star
  // ends exactly upright.
  if (rotation > 360.0f) {
    rotation = 0.0f;
    rotating = false;
  }
  Apply();
}

void Star::Apply() { transform().SetLocalEulerAngles({0.0f, 0.0f, rotation}); }

}  // namespace kickabout
