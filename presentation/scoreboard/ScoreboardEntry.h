#pragma once
// One row of the scoreboard. The row's object is named by its level number ("1" to "9") and is
// a direct child of the scoreboard.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
}

namespace kickabout {

class StarPanel;

class ScoreboardEntry : public platform::Component {
  KB_COMPONENT(ScoreboardEntry, platform::Component)

 public:
  /// Shows the level number.
  platform::Ref<platform::Text> labelGoal;
  platform::Ref<platform::Text> labelPar;
  platform::Ref<platform::Text> labelShots;
  platform::Ref<StarPanel> starPanel;

  static void Describe(platform::TypeBuilder<ScoreboardEntry>& t);
};

}  // namespace kickabout
