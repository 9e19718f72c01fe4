#pragma once
// The persistent settings store ("gameData.plist"): install data, play time, language, mutes.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineStorage : public GameEngineSingleton<GameEngineStorage> {
  KB_COMPONENT(GameEngineStorage, GameEngineSingleton<GameEngineStorage>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  void Awake() override;
};

}  // namespace kickabout
