/*
 * Drives one bool parameter of an animator, with no copy of its state here: Toggle reads the
 * current value from the animator and writes back the opposite. Set and value both go through
 * target(), which finds the animator when needed.
 */
#include "platform/ui/AnimatorBoolSwitch.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void AnimatorBoolSwitch::Describe(TypeBuilder<AnimatorBoolSwitch>& t) {
  t.Field("animator", &AnimatorBoolSwitch::animator)
      .Field("parameter", &AnimatorBoolSwitch::parameter)
      .Field("initialValue", &AnimatorBoolSwitch::initialValue)
      .Method("Toggle", &AnimatorBoolSwitch::Toggle)
      .Method("SetOn", &AnimatorBoolSwitch::SetOn)
      .Method("SetOff", &AnimatorBoolSwitch::SetOff);
}

// Keeps the found animator in the field, so later calls skip the lookup. While none is found, each
// call searches again, logs a warning and returns null, which makes Set do nothing and value()
// report false.
Animator* AnimatorBoolSwitch::target() {
  if (!animator) animator = GetComponent<Animator>();
  if (!animator) Log::Warning("AnimatorBoolSwitch: no animator on \"" + name() + "\"");
  return animator.get();
}

void AnimatorBoolSwitch::Set(bool on) {
  if (Animator* a = target()) a->SetBool(parameter, on);
}

bool AnimatorBoolSwitch::value() {
  Animator* a = target();
  return a && a->GetBool(parameter);
}

void AnimatorBoolSwitch::Toggle() { Set(!value()); }

}  // namespace platform
