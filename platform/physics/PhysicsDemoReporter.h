#pragma once
// Logs, when the application quits, one line per Rigidbody in the loaded scenes: its object's
// name and final position to 4 decimals. Two runs of the same scene print the same lines.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace platform {

class PhysicsDemoReporter : public Component {
  KB_COMPONENT(PhysicsDemoReporter, Component)

 public:
  void OnApplicationQuit() override;
  /// The lines OnApplicationQuit logs, for tests.
  static std::vector<std::string> Report();
};

}  // namespace platform
