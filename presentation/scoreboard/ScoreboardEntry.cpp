/*
 * Describes the row's three labels and star panel by name for scene data; Scoreboard does the
 * filling, so the row has no logic.
 */
#include "presentation/scoreboard/ScoreboardEntry.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "presentation/scoreboard/StarPanel.h"

namespace kickabout {

void ScoreboardEntry::Describe(platform::TypeBuilder<ScoreboardEntry>& t) {
  t.Field("labelGoal", &ScoreboardEntry::labelGoal)
      .Field("labelPar", &ScoreboardEntry::labelPar)
      .Field("labelShots", &ScoreboardEntry::labelShots)
      .Field("starPanel", &ScoreboardEntry::starPanel);
}

}  // namespace kickabout
