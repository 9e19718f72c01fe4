#pragma once
// One of the two trigger volumes across a goal mouth; reports the ball to its goal.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"

namespace kickabout {

class Goal;

class GoalSpeedCollider : public platform::Component {
  KB_COMPONENT(GoalSpeedCollider, platform::Component)

 public:
  platform::Ref<Goal> goal;

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<GoalSpeedCollider>& t);
};

}  // namespace kickabout
