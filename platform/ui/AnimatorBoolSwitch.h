#pragma once
// Sets a bool parameter of an animator from UI events, so content can open and close animated
// panels without code: a button's onClick calls "Toggle", "SetOn" or "SetOff" on it.
// `initialValue` is applied when it starts (a panel that opens as the scene appears).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Animator;
template <class T>
class TypeBuilder;

class AnimatorBoolSwitch : public Component {
  KB_COMPONENT(AnimatorBoolSwitch, Component)

 public:
  /// The animator to drive; the one on this object when not set.
  Ref<Animator> animator;
  std::string parameter = "IsOpen";
  bool initialValue = false;

  void Toggle();
  void SetOn() { Set(true); }
  void SetOff() { Set(false); }
  void Set(bool on);
  bool value();

  void Start() override { Set(initialValue); }
  static void Describe(TypeBuilder<AnimatorBoolSwitch>& t);

 private:
  Animator* target();
};

}  // namespace platform
