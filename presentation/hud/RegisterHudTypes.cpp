/*
 * Asks for the type info of the play screen's component classes and drops the results, because the
 * request itself is what records a type. The list runs from top to bottom and keeps no state of
 * its own. A component class that scenes or templates must find by name needs an entry here.
 */
#include "presentation/hud/RegisterHudTypes.h"

#include "game/striker/TouchArea.h"
#include "platform/core/TypeInfo.h"
#include "presentation/aiming/GradientLineRenderer.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/aiming/TrajectoryProjector.h"
#include "presentation/aiming/TrajectoryProjectorSimple.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/BallSkinButton.h"
#include "presentation/hud/Glitter.h"
#include "presentation/hud/GlitterManager.h"
#include "presentation/hud/GoalIndicatorArrow.h"
#include "presentation/hud/Hud.h"
#include "presentation/hud/HudButton.h"
#include "presentation/hud/HudShape.h"
#include "presentation/hud/InfoPanel.h"
#include "presentation/scoreboard/RegisterScoreboardTypes.h"
#include "presentation/scoreboard/Scoreboard.h"
#include "presentation/tutorial/HandHint.h"
#include "presentation/tutorial/TextAttentionFader.h"
#include "presentation/tutorial/Tutorial.h"
#include "presentation/tutorial/TutorialStep.h"

namespace kickabout {

void RegisterHudTypes() {
  platform::TypeOf<Hud>();
  platform::TypeOf<BallSkinButton>();
  platform::TypeOf<HudButton>();
  platform::TypeOf<TouchArea>();
  platform::TypeOf<InfoPanel>();
  platform::TypeOf<Glitter>();
  platform::TypeOf<GlitterManager>();
  platform::TypeOf<HudShape>();
  platform::TypeOf<BallMarker>();
  platform::TypeOf<GoalIndicatorArrow>();
  // The card, its stars and the result dialogs, Scoreboard included, are listed in that function,
  // so a new dialog belongs there.
  RegisterScoreboardTypes();
  platform::TypeOf<Speedometer>();
  platform::TypeOf<TrajectoryProjector>();
  platform::TypeOf<GradientLineRenderer>();
  platform::TypeOf<TrajectoryProjectorSimple>();
  platform::TypeOf<Tutorial>();
  platform::TypeOf<TutorialStep>();
  platform::TypeOf<TextAttentionFader>();
  platform::TypeOf<HandHint>();
}

}  // namespace kickabout
