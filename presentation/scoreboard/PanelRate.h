#pragma once
// The rating request (buttons 32 later, 33 rate now). When it replaces the scoreboard's
// countdown after a goal, the level controller marks it so that closing it lets the scoreboard
// follow.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class PanelRate : public platform::Component {
  KB_COMPONENT(PanelRate, platform::Component)

 public:
  bool showScoreboardAfterClose = false;
};

}  // namespace kickabout
