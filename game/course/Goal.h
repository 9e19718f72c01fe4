#pragma once
// The level's goal. A goal counts when the ball enters the goal's own trigger, or when it
// crosses the mouth: entering one speed collider makes the other one pending, and entering the
// pending one within 0.1 s of physics time counts. Both ways end in ReportGoal().
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class GameManagement;
class GoalSpeedCollider;

class Goal : public platform::Component {
  KB_COMPONENT(Goal, platform::Component)

 public:
  /// Age limit of a pending crossing, seconds of physics time.
  static constexpr float PENDING_CROSSING_TIME = 0.1f;

  /// Found by the tag "GameManagement" when the goal first becomes active; empty in scenes
  /// without a game (menu presentations), where the goal ignores the ball.
  platform::Ref<GameManagement> gameManagement;
  platform::Ref<GoalSpeedCollider> speedColliderLeft;
  platform::Ref<GoalSpeedCollider> speedColliderRight;
  /// The collider that must be entered next to count a goal; empty when none is pending.
  platform::Ref<GoalSpeedCollider> speedColliderToInvokeGoal;
  platform::Ref<platform::GameObject> indicator;
  float timeSinceHitSpeedCollider = 0.0f;
  bool reportedGoal = false;

  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  /// Called by a speed collider when the ball enters it.
  void OnSpeedColliderEntered(GoalSpeedCollider& collider);
  void ReportGoal();
  void ShowIndicator(bool show);
  /// Screen point (pixels) of the goal through the main camera, z = 0; zero without a camera.
  platform::Vector3 GetScreenPosition() const;

  static void Describe(platform::TypeBuilder<Goal>& t);

 private:
  void FindGameManagement();
};

}  // namespace kickabout
