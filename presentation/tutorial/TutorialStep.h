#pragma once
// One card of the tutorial panel, tagged with the id a level asks for. Several cards may share
// an id; they are then shown together.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class TutorialStep final : public platform::Component {
  KB_COMPONENT(TutorialStep, platform::Component)

 public:
  std::string tutorialID;
  static void Describe(platform::TypeBuilder<TutorialStep>& t);
};

}  // namespace kickabout
