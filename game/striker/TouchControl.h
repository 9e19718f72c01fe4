#pragma once
// Diagnostic: logs where the primary pointer goes down, with the screen size, so touch
// coordinates can be checked on a device.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class TouchControl : public platform::Component {
  KB_COMPONENT(TouchControl, platform::Component)

 public:
  void Update() override;

  static void Describe(platform::TypeBuilder<TouchControl>& t);
};

}  // namespace kickabout
