#pragma once
// The maker's newsfeed shown on chosen locations.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineNewsfeed : public GameEngineSingleton<GameEngineNewsfeed> {
  KB_COMPONENT(GameEngineNewsfeed, GameEngineSingleton<GameEngineNewsfeed>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  void Awake() override;
};

}  // namespace kickabout
