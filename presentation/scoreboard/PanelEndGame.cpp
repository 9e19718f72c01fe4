/*
 * Fills the end-of-course dialog in one call, SetInfo, which writes the labels that are set and
 * switches the new-record badge. For a record it goes on to ShowRecordRing, which builds the ring
 * under the badge the first time, keeps it in recordRing and restarts its sweep on later records.
 */
#include "presentation/scoreboard/PanelEndGame.h"

#include "ui/localization/GameEngineLocalization.h"

#include <algorithm>
#include <string>

#include "game/course/CourseDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/scoreboard/RecordRing.h"

namespace kickabout {

void PanelEndGame::Describe(platform::TypeBuilder<PanelEndGame>& t) {
  t.Field("labelHeader", &PanelEndGame::labelHeader)
      .Field("labelStarsCount", &PanelEndGame::labelStarsCount)
      .Field("labelShotsCount", &PanelEndGame::labelShotsCount)
      .Field("imageNewRecord", &PanelEndGame::imageNewRecord);
}

void PanelEndGame::SetInfo(const CourseDefinition* course, int shotCount, int starsCount,
                           bool newRecord) {
  // A null course leaves the name empty; a real name is translated by itself before it goes into
  // the translated sentence.
  if (labelHeader)
    labelHeader->SetText(GameEngineLocalization::Localized("You completed {0}!", {GameEngineLocalization::Localized(course ? course->displayName : std::string())}));
  if (labelStarsCount) labelStarsCount->SetText(": " + std::to_string(starsCount));
  if (labelShotsCount) labelShotsCount->SetText(": " + std::to_string(shotCount));
  if (imageNewRecord) {
    // Set both ways, so a badge left from an earlier record goes away, and its child ring with it.
    imageNewRecord->SetActive(newRecord);
    if (newRecord) ShowRecordRing();
  }
}

void PanelEndGame::ShowRecordRing() {
  // Needs imageNewRecord to be set, which SetInfo checks before calling; the badge is used below
  // without another test.
  RecordRing* ring = recordRing.get();
  if (!ring) {
    platform::GameObject& go =
        platform::Runtime::Current().CreateGameObject("RecordRing", &imageNewRecord->transform());
    auto* rt = go.AddComponent<platform::RectTransform>();
    // A square a quarter larger than the badge's longer side, round its centre.
    const platform::RectTransform* badge = imageNewRecord->GetComponent<platform::RectTransform>();
    const platform::Rect r = badge ? badge->rect() : platform::Rect(0, 0, 80, 80);
    // A badge of 80 by 60 gives 80 * 1.25 = 100, the same side as the fallback square of 80.
    const float side = std::max(r.width, r.height) * 1.25f;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({side, side});
    rt->SetAnchoredPosition({0, 0});
    ring = go.AddComponent<RecordRing>();
    ring->color = platform::Color(1.0f, 0.83f, 0.3f, 1.0f);
    ring->raycastTarget = false;
    recordRing = ring;
  }
  // A reused ring still holds the age of its last showing and would appear already closed without
  // this.
  ring->Restart();
}

}  // namespace kickabout
