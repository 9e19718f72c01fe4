#pragma once
// The two state behaviours a panel's animator controller carries: the opening state's
// ("GameEngineMenuAnimationBehaviourOpen") and the closing state's
// ("GameEngineMenuAnimationBehaviourClose"). They find the GameEngineMenu on the animator's
// object and drive its lifecycle; on an object without one they do nothing.
#include "platform/anim/StateMachineBehaviour.h"

namespace kickabout {

class GameEngineMenuAnimationBehaviourOpen : public platform::StateMachineBehaviour {
 public:
  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
  void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
};

class GameEngineMenuAnimationBehaviourClose : public platform::StateMachineBehaviour {
 public:
  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
};

/// Records the menu framework's component types and state behaviours (idempotent).
void RegisterMenuFrameworkTypes();

}  // namespace kickabout
