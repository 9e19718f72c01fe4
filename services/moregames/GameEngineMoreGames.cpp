/*
 * Keeps the list of other apps in priority order and registers the fields of the list and of its
 * records by name. The order is set once, in Awake; code that changes `definitions` or a priority
 * afterwards has to call OnSort itself.
 */
#include "services/moregames/GameEngineMoreGames.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "services/moregames/PlatformSpecificStringField.h"

namespace kickabout {

void GameEngineMoreGamesDefinition::Describe(
    platform::RecordBuilder<GameEngineMoreGamesDefinition>& r) {
  using D = GameEngineMoreGamesDefinition;
  r.Field("gameName", &D::gameName)
      .Field("priority", &D::priority, platform::NumberRange::Between(-1000000, 1000000))
      .Field("storeLink", &D::storeLink)
      .Field("trailerLink", &D::trailerLink)
      .Field("description", &D::description)
      .Field("previewSprite", &D::previewSprite);
}

void GameEngineMoreGames::Describe(platform::TypeBuilder<GameEngineMoreGames>& t) {
  t.Field("definitions", &GameEngineMoreGames::definitions);
}

void GameEngineMoreGames::OnSort() {
  // Priorities 5, 9, 5 become 9, 5, 5, with the two fives in their listed order; a plain std::sort
  // would not promise that.
  std::stable_sort(definitions.begin(), definitions.end(),
                   [](const GameEngineMoreGamesDefinition& a,
                      const GameEngineMoreGamesDefinition& b) { return a.priority > b.priority; });
}

void GameEngineMoreGames::Awake() { OnSort(); }

}  // namespace kickabout
