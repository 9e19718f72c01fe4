#pragma once
// The game's panel manager: the framework's, with the panels' open sounds played through the
// scene's sound bank. One per scene that has panels, on the object named "MenuManager".
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

class MenuManager : public GameEngineMenuManager {
  KB_COMPONENT(MenuManager, GameEngineMenuManager)

 public:
  void Awake() override;
};

}  // namespace kickabout
