#pragma once

namespace kickabout {

/// Records the scoreboard's, stars' and result dialogs' component types (idempotent).
void RegisterScoreboardTypes();

}  // namespace kickabout
