/*
 * Moves one meteor between two states: ActivateAt places it, picks its velocity and shows it, Step
 * carries it along a straight line at that velocity, and Rest hides it until the next ActivateAt.
 */
#include "scenery/effects/Meteor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/TrailRenderer.h"

namespace kickabout {

void Meteor::Describe(platform::TypeBuilder<Meteor>& t) { t.Field("trail", &Meteor::trail); }

void Meteor::Awake() {
  if (!trail) trail = GetComponent<platform::TrailRenderer>();
}

void Meteor::ActivateAt(platform::Vector3 position) {
  transform().SetPosition(position);
  state = MeteorState::Fall;
  // The y speed is always downward, so a fall ends: from y 10 the 60 m to FLOOR_Y take 0.55 to 1.2
  // seconds.
  speed = {random_.Range(-30.0f, 30.0f), -random_.Range(50.0f, 110.0f)};
  gameObject().SetActive(true);
  if (!trail) trail = GetComponent<platform::TrailRenderer>();
  if (platform::TrailRenderer* tr = trail.get()) {
    tr->time = random_.Range(0.3f, 0.5f);
    tr->Clear();  // no streak from where it burnt out last time
    tr->emitting = true;
  }
}

void Meteor::Rest() {
  state = MeteorState::Idle;
  if (platform::TrailRenderer* tr = trail.get()) {
    tr->emitting = false;
    tr->Clear();
  }
  gameObject().SetActive(false);
}

void Meteor::Step(float dt) {
  if (state != MeteorState::Fall) return;
  platform::Vector3 p = transform().position();
  const float y = p.y + speed.y * dt;
  // Tested before the move, so Step never places the meteor below the floor.
  if (y < FLOOR_Y) {
    Rest();
    return;
  }
  p.x += speed.x * dt;
  p.y = y;
  transform().SetPosition(p);
}

void Meteor::Update() { Step(platform::Time::deltaTime()); }

}  // namespace kickabout
