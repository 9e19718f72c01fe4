/*
 * Forwards ball entries to the Goal, which does the pairing and timing; no crossing state is kept
 * here.
 */
#include "game/course/GoalSpeedCollider.h"

#include "game/course/Goal.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace kickabout {

void GoalSpeedCollider::Describe(platform::TypeBuilder<GoalSpeedCollider>& t) {
  t.Field("goal", &GoalSpeedCollider::goal);
}

void GoalSpeedCollider::Awake() {
  // An already assigned goal is kept; the parent search only fills an empty reference.
  if (!goal) goal = GetComponentInParent<Goal>();
}

void GoalSpeedCollider::OnTriggerEnter(platform::Collider& other) {
  if (!goal || !other.gameObject().CompareTag("Ball")) return;
  goal->OnSpeedColliderEntered(*this);
}

}  // namespace kickabout
