/*
 * Gives the busy overlay its canvas order once in Awake, then turns the image on each update in
 * proportion to elapsed time.
 */
#include "ui/menu/GameEnginePanelSpinner.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace kickabout {

void GameEnginePanelSpinner::Describe(platform::TypeBuilder<GameEnginePanelSpinner>& t) {
  t.Field("label", &GameEnginePanelSpinner::label)
      .Field("image", &GameEnginePanelSpinner::image)
      .Field("sortOrder", &GameEnginePanelSpinner::sortOrder);
}

void GameEnginePanelSpinner::Awake() {
  // 0 leaves the canvas sorting as the content set it.
  if (sortOrder == 0) return;
  if (auto* canvas = gameObject().GetComponent<platform::Canvas>()) {
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortOrder;
  }
}

void GameEnginePanelSpinner::Update() {
  // The remainder keeps the angle small, so float precision does not fade: -350 with a 0.1 s frame
  // gives -386, stored as -26.
  angle = std::fmod(angle + kDegreesPerSecond * platform::Time::deltaTime(), 360.0f);
  if (image) image->transform().SetLocalRotation(platform::Quaternion::Euler(0, 0, angle));
}

}  // namespace kickabout
