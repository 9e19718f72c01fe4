/*
 * Builds the over-par sentence from the two counts and puts it in the dialog's label.
 */
#include "presentation/scoreboard/PanelBadResult.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kickabout {

void PanelBadResult::Describe(platform::TypeBuilder<PanelBadResult>& t) {
  t.Field("labelInfo", &PanelBadResult::labelInfo);
}

std::string PanelBadResult::InfoText(int shots, int par) {
  // Expects shots above par: 4 shots on a par of 3 give 1 and the singular word.
  const int over = shots - par;
  return "You needed " + std::to_string(over) + " " + (over == 1 ? "shot" : "shots") + " over par";
}

void PanelBadResult::SetInfo(int shots, int par) {
  if (labelInfo) labelInfo->SetText(InfoText(shots, par));
}

}  // namespace kickabout
