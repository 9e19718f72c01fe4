/*
 * Registers the more-games component types by asking the type system for each one, after the
 * scroll view types that the menu's fields refer to.
 */
#include "services/moregames/MoreGamesTypes.h"

#include "platform/core/TypeInfo.h"
#include "services/moregames/GameEngineMoreGames.h"
#include "services/moregames/GameEngineMoreGamesEntry.h"
#include "services/moregames/GameEngineMoreGamesMenu.h"
#include "ui/scroll/ScrollTypes.h"

namespace kickabout {

void RegisterMoreGamesTypes() {
  RegisterScrollTypes();
  platform::TypeOf<GameEngineMoreGames>();
  platform::TypeOf<GameEngineMoreGamesEntry>();
  platform::TypeOf<GameEngineMoreGamesMenu>();
}

}  // namespace kickabout
