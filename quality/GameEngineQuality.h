#pragma once
// Device quality levels, chosen automatically at start.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineQuality : public GameEngineSingleton<GameEngineQuality> {
  KB_COMPONENT(GameEngineQuality, GameEngineSingleton<GameEngineQuality>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  void Awake() override;
};

}  // namespace kickabout
