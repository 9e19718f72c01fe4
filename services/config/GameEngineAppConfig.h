#pragma once
// The remote app configuration: downloads the maker's tuning document at start and on resume.
// For now it only records the checks it is asked for.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include <string>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineAppConfig : public GameEngineSingleton<GameEngineAppConfig> {
  KB_COMPONENT(GameEngineAppConfig, GameEngineSingleton<GameEngineAppConfig>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  /// Asks for a download when one is due; `reason` is a short text ("App Start", "App Resume").
  /// Until the download exists the check is only logged.
  void CheckForDownload(const std::string& reason);
  void Awake() override;
};

}  // namespace kickabout
