#pragma once
// The game's menu panel base. Screens of the game (the level controller among them) derive from
// it; it adds nothing to the framework's panel. A derived component without an animator on its
// object (the level controller) is not a panel and keeps running untouched.
#include "ui/menu/GameEngineMenu.h"

namespace kickabout {

class Menu : public GameEngineMenu {
  KB_COMPONENT(Menu, GameEngineMenu)
};

}  // namespace kickabout
