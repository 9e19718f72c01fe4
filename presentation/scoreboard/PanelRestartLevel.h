#pragma once
// The restart offer: static texts; button 29 cancels, button 30 restarts for a rewarded video.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class PanelRestartLevel : public platform::Component {
  KB_COMPONENT(PanelRestartLevel, platform::Component)
};

}  // namespace kickabout
