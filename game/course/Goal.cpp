/*
 * Turns ball contacts into AchievedGoal calls on the scene's game management. The goal's own
 * trigger reports directly, while the two speed colliders work as a pair through
 * speedColliderToInvokeGoal, which FixedUpdate empties when the crossing takes too long. Without a
 * game management, reports and pole sounds do nothing.
 */
#include "game/course/Goal.h"

#include "game/course/GoalSpeedCollider.h"
#include "game/flow/GameManagement.h"
#include "game/sound/AudioBox.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace kickabout {

void Goal::Describe(platform::TypeBuilder<Goal>& t) {
  t.Field("speedColliderLeft", &Goal::speedColliderLeft)
      .Field("speedColliderRight", &Goal::speedColliderRight)
      .Field("indicator", &Goal::indicator);
}

void Goal::FindGameManagement() {
  if (gameManagement) return;
  gameManagement = GameManagement::FindInScene();
}

void Goal::OnEnable() { FindGameManagement(); }

void Goal::FixedUpdate() {
  // Time is counted only while a crossing is pending; OnSpeedColliderEntered restarts the count
  // for each new one.
  if (!speedColliderToInvokeGoal) return;
  timeSinceHitSpeedCollider += platform::Time::fixedDeltaTime();
  // Steps add up in floats: five steps of 0.02 s must reach 0.1 s.
  if (timeSinceHitSpeedCollider >= PENDING_CROSSING_TIME - 1e-5f) speedColliderToInvokeGoal.Reset();
}

void Goal::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().CompareTag("Ball")) ReportGoal();
}

void Goal::OnCollisionEnter(const platform::Collision& collision) {
  // Objects without a rigidbody make no pole sound.
  if (gameManagement && collision.rigidbody())
    AudioBox::Play(Sounds::Pole, 1.0f, 1.0f);
}

void Goal::OnSpeedColliderEntered(GoalSpeedCollider& collider) {
  if (!speedColliderToInvokeGoal) {
    // The opposite side becomes pending: entering the left collider waits for the right one, and
    // the reverse, so a crossing counts in either direction.
    speedColliderToInvokeGoal = (&collider == speedColliderLeft.get()) ? speedColliderRight
                                                                       : speedColliderLeft;
    timeSinceHitSpeedCollider = 0.0f;
    return;
  }
  // Entering the first collider again while the other is pending changes nothing and does not
  // extend the time limit.
  if (&collider == speedColliderToInvokeGoal.get()) {
    // Cleared before reporting, so the next entry starts a new crossing.
    speedColliderToInvokeGoal.Reset();
    ReportGoal();
  }
}

void Goal::ReportGoal() {
  if (gameManagement) gameManagement->AchievedGoal();
}

void Goal::ShowIndicator(bool show) {
  if (platform::GameObject* go = indicator.get()) go->SetActive(show);
}

platform::Vector3 Goal::GetScreenPosition() const {
  platform::Camera* camera = platform::Camera::main();
  platform::Vector3 p = camera ? camera->WorldToScreenPoint(transform().position()) : platform::Vector3{};
  p.z = 0;
  return p;
}

}  // namespace kickabout
