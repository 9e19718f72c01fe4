#pragma once
// The audio service: music channels, one-shots, click and mute settings.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineAudio : public GameEngineSingleton<GameEngineAudio> {
  KB_COMPONENT(GameEngineAudio, GameEngineSingleton<GameEngineAudio>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  void Awake() override;
};

}  // namespace kickabout
