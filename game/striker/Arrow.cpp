/*
 * Places, turns and hides the aim arrow through its object's transform and active state.
 */
#include "game/striker/Arrow.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"

namespace kickabout {

void Arrow::Describe(platform::TypeBuilder<Arrow>& t) { t.Method("SetAngle", &Arrow::SetAngle); }

void Arrow::Reset(platform::Vector3 position, float angle, bool /*show*/) {
  transform().SetPosition(position);
  SetAngle(angle);
}

void Arrow::SetAngle(float angle) {
  // Sets an absolute rotation, so repeated calls do not add up and any tilt about x or y is
  // cleared.
  transform().SetRotation(platform::Quaternion::Euler({0.0f, 0.0f, angle}));
}

void Arrow::Show(bool show) { gameObject().SetActive(show); }

}  // namespace kickabout
