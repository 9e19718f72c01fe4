/*
 * Runs a cloud through a cycle of states: Activate resets the flags and enters ScaleUp, then Step
 * drifts the cloud and advances at most one state per call until it is hidden. The line counts as
 * reached at x equal to or below deactivateX, which suits a cloud drifting left from beyond it.
 */
#include "scenery/effects/Cloud.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace kickabout {

using platform::Vector3;

void Cloud::Describe(platform::TypeBuilder<Cloud>& t) {
  t.Field("speed", &Cloud::speed)
      .Field("deactivateX", &Cloud::deactivateX)
      .Field("maxScale", &Cloud::maxScale)
      .Field("minScale", &Cloud::minScale)
      .Field("state", &Cloud::state)
      .Field("growSpeed", &Cloud::growSpeed);
}

void Cloud::Activate(Vector3 position, float driftSpeed, float deactivateLine, Vector3 smallest,
                     Vector3 largest, bool fullSize) {
  speed = driftSpeed;
  deactivateX = deactivateLine;
  minScale = smallest;
  maxScale = largest;
  grownX = grownY = grownZ = false;
  shrunkX = shrunkY = shrunkZ = false;
  state = CloudState::ScaleUp;
  transform().SetPosition(position);
  // A full-size cloud still enters ScaleUp; its first Step finds the axes at their maximum and
  // moves on.
  transform().SetLocalScale(fullSize ? maxScale : minScale);
  gameObject().SetActive(true);
}

namespace {

// Moves one axis towards `target` by `step`; true once it is there.
bool Approach(float& value, float target, float step, bool growing) {
  if (growing)
    value = std::min(value + step, target);
  else
    value = std::max(value - step, target);
  // Exact comparison works because min and max return the target itself once it is reached.
  return value == target;
}

}  // namespace

void Cloud::Step(float dt) {
  if (state == CloudState::Deactivated) return;
  platform::Transform& t = transform();
  Vector3 p = t.position();
  p.x += speed * dt;
  t.SetPosition(p);
  Vector3 s = t.localScale();
  const float step = growSpeed * dt;
  switch (state) {
    case CloudState::ScaleUp:
      // The axes share one step size, so those with less to grow finish first and wait for the
      // others.
      grownX = Approach(s.x, maxScale.x, step, true);
      grownY = Approach(s.y, maxScale.y, step, true);
      grownZ = Approach(s.z, maxScale.z, step, true);
      t.SetLocalScale(s);
      if (grownX && grownY && grownZ) state = CloudState::CheckDeactivation;
      break;
    case CloudState::CheckDeactivation:
      // The line is not tested during growth, so a cloud that crosses it early still reaches full
      // size first.
      if (p.x <= deactivateX) state = CloudState::ScaleDown;
      break;
    case CloudState::ScaleDown:
      // Strict here but not above: a cloud exactly on the line waits until drift carries it past.
      if (p.x < deactivateX) {
        shrunkX = Approach(s.x, minScale.x, step, false);
        shrunkY = Approach(s.y, minScale.y, step, false);
        shrunkZ = Approach(s.z, minScale.z, step, false);
        t.SetLocalScale(s);
        if (shrunkX && shrunkY && shrunkZ) {
          state = CloudState::Deactivated;
          gameObject().SetActive(false);
        }
      }
      break;
    case CloudState::Deactivated:
      break;
  }
}

void Cloud::Update() { Step(platform::Time::deltaTime()); }

}  // namespace kickabout
