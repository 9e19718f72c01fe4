#pragma once
// Analytics events. For now events are written to the log only.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include <string>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineAnalytics : public GameEngineSingleton<GameEngineAnalytics> {
  KB_COMPONENT(GameEngineAnalytics, GameEngineSingleton<GameEngineAnalytics>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  /// Sends a design event with that path ("App:Start:Version:1.0.0").
  void DesignEvent(const std::string& path);
  /// The player's choice in the settings panel; while opted out nothing is recorded.
  /// Kept in the preferences under kKeyOptOut.
  static constexpr const char* kKeyOptOut = "analyticsOptOut";
  bool IsOptedOut() const;
  void SetOptedOut(bool optedOut);
  void Awake() override;

 private:
  bool optedOut_ = false;
};

}  // namespace kickabout
