#pragma once
// Unified touch, keyboard and controller input with focus navigation.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineInput : public GameEngineSingleton<GameEngineInput> {
  KB_COMPONENT(GameEngineInput, GameEngineSingleton<GameEngineInput>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  void Awake() override;
};

}  // namespace kickabout
