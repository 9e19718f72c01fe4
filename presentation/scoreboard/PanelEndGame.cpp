#include "presentation/scoreboard/PanelEndGame.h"

#include <string>

#include "game/course/CourseDefinition.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kickabout {

void PanelEndGame::Describe(platform::TypeBuilder<PanelEndGame>& t) {
  t.Field("labelHeader", &PanelEndGame::labelHeader)
      .Field("labelStarsCount", &PanelEndGame::labelStarsCount)
      .Field("labelShotsCount", &PanelEndGame::labelShotsCount)
      .Field("imageNewRecord", &PanelEndGame::imageNewRecord);
}

void PanelEndGame::SetInfo(const CourseDefinition* course, int shotCount, int starsCount,
                           bool newRecord) {
  if (labelHeader)
    labelHeader->SetText("You completed " + (course ? course->displayName : std::string()) + "!");
  if (labelStarsCount) labelStarsCount->SetText(": " + std::to_string(starsCount));
  if (labelShotsCount) labelShotsCount->SetText(": " + std::to_string(shotCount));
  if (imageNewRecord) imageNewRecord->SetActive(newRecord);
}

}  // namespace kickabout
