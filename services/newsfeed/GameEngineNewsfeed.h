#pragma once
// The maker's newsfeed shown on chosen locations.
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
#include <string>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineNewsfeed : public GameEngineSingleton<GameEngineNewsfeed> {
  KB_COMPONENT(GameEngineNewsfeed, GameEngineSingleton<GameEngineNewsfeed>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  /// Shows the newsfeed when the location allows it and its pacing has passed; an empty
  /// location means the current one. Menus call this when they have opened.
  void OnShowNewsfeed(const std::string& location);
  /// Whether the newsfeed panel is open (focus navigation and confirm keys wait while it is).
  bool IsShowing() const { return isShowing_; }

  void Awake() override;

 private:
  bool isShowing_ = false;
};

}  // namespace kickabout
