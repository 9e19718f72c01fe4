#pragma once
// Marks a level's start point (the level's child named "StartPosition"). No behaviour: the
// level finds the child by name; the component only makes the marker visible to tools.
#include "platform/core/Component.h"

namespace kickabout {

class StartPosition : public platform::Component {
  KB_COMPONENT(StartPosition, platform::Component)
};

}  // namespace kickabout
