/*
 * Requests the type info of the scoreboard, its rows and stars and the result dialogs, which
 * records them as a side effect; the returned values are not used. RecordRing is in the list
 * although PanelEndGame adds it in code. RegisterHudTypes calls this function from its own list,
 * so start-up code that runs that one gets these types too.
 */
#include "presentation/scoreboard/RegisterScoreboardTypes.h"

#include "platform/core/TypeInfo.h"
#include "presentation/scoreboard/PanelBadResult.h"
#include "presentation/scoreboard/PanelEndGame.h"
#include "presentation/scoreboard/PanelMessage.h"
#include "presentation/scoreboard/PanelRate.h"
#include "presentation/scoreboard/PanelRestartLevel.h"
#include "presentation/scoreboard/PanelVideoForBalls.h"
#include "presentation/scoreboard/RecordRing.h"
#include "presentation/scoreboard/Scoreboard.h"
#include "presentation/scoreboard/ScoreboardEntry.h"
#include "presentation/scoreboard/Star.h"
#include "presentation/scoreboard/StarPanel.h"
#include "presentation/scoreboard/StarShape.h"
#include "presentation/scoreboard/StarThrower.h"
#include "presentation/scoreboard/ThrowStar.h"

namespace kickabout {

void RegisterScoreboardTypes() {
  platform::TypeOf<Scoreboard>();
  platform::TypeOf<ScoreboardEntry>();
  platform::TypeOf<StarPanel>();
  platform::TypeOf<Star>();
  platform::TypeOf<StarShape>();
  platform::TypeOf<StarThrower>();
  platform::TypeOf<ThrowStar>();
  platform::TypeOf<PanelBadResult>();
  platform::TypeOf<PanelEndGame>();
  platform::TypeOf<PanelVideoForBalls>();
  platform::TypeOf<PanelMessage>();
  platform::TypeOf<PanelRate>();
  platform::TypeOf<PanelRestartLevel>();
  platform::TypeOf<RecordRing>();
}

}  // namespace kickabout
