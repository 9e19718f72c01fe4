#pragma once
// The game's menu panel base. Screens of the game (the level controller among them) derive from
// it; it adds nothing of its own and is where the menu framework's panel base plugs in.
#include "platform/core/Component.h"

namespace kickabout {

class Menu : public platform::Component {
  KB_COMPONENT(Menu, platform::Component)
};

}  // namespace kickabout
