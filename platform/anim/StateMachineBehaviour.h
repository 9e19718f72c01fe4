#pragma once
// Code attached to a state of an animator controller. Not a component: the controller names
// the behaviour's type in a state's "behaviours" list, and every Animator that binds the
// controller creates its own instance from AnimatorBehaviours (register your type there at
// start-up). The animator owns the instance; it lives until the animator is destroyed or binds
// another controller.
//
// Calls, all from the animator's evaluation (LateUpdate) or from Animator::Play:
//   OnStateEnter   when the state becomes current (normalised time is where it starts, usually 0)
//   OnStateUpdate  every evaluation the state stays current, after its time advanced and its
//                  pose and events were applied
//   OnStateExit    when a transition or Play leaves the state (with the time it had reached)
// Rebind() starts the default state afresh without calling OnStateExit.
// A behaviour may set parameters or call Play on the animator; it must not DestroyImmediate the
// animator's object.
#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatorStateInfo.h"

namespace platform {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  /// The behaviour's entry from the controller file (an object with at least "type"), once,
  /// right after creation. Read your own settings from it.
  virtual void Configure(const nlohmann::json& /*settings*/) {}

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace platform
