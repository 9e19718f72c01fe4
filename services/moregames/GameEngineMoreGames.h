#pragma once
// The studio's list of other apps: a singleton service made from the template
// "MoreGamesDefinitions" (written by services/moregames/tools/make_more_games.py). The
// more-games screen (GameEngineMoreGamesMenu) builds one tile per definition.
#include <vector>

#include "framework/core/GameEngineSingleton.h"
#include "services/moregames/GameEngineMoreGamesDefinition.h"

namespace kickabout {

class GameEngineMoreGames : public GameEngineSingleton<GameEngineMoreGames> {
  KB_COMPONENT(GameEngineMoreGames, GameEngineSingleton<GameEngineMoreGames>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{"MoreGamesDefinitions"};

  std::vector<GameEngineMoreGamesDefinition> definitions;

  /// Sorts `definitions` by priority, higher first (ties keep their order).
  void OnSort();

  void Awake() override;
  static void Describe(platform::TypeBuilder<GameEngineMoreGames>& t);
};

}  // namespace kickabout
