#pragma once
// Lets keys, a controller or a remote press an on-screen button: a submit (Return, Enter,
// controller A) on the selected object presses and releases the number of the HudButton beside
// it, exactly as a tap does (the virtual controller turns the two into a down edge in the next
// frame and an up edge in the one after).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/EventHandlers.h"

namespace kickabout {

class SubmitButtonPress : public platform::Component, public platform::ISubmitHandler {
  KB_COMPONENT(SubmitButtonPress, platform::Component)

 public:
  void OnSubmit(platform::BaseEventData& e) override;
  /// Presses and releases the button's number; false when there is nothing to press.
  bool Press();
  static void Describe(platform::TypeBuilder<SubmitButtonPress>&) {}
};

}  // namespace kickabout
