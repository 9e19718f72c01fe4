#pragma once
// Ad pacing and placements: interstitials, banners and rewarded videos.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineAds : public GameEngineSingleton<GameEngineAds> {
  KB_COMPONENT(GameEngineAds, GameEngineSingleton<GameEngineAds>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  void Awake() override;
};

}  // namespace kickabout
