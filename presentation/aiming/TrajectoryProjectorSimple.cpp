/*
 * Redraws a stored path as a faint line, with an arrow head under the Simple scheme. Others fill
 * positions and positionsCount; CreateTrajectory limits the count, copies the points to the
 * renderer and sets the two end colours, while Show switches the line and the head on or off.
 * Reset only empties the count, so the line already drawn stays until Show hides it.
 */
#include "presentation/aiming/TrajectoryProjectorSimple.h"

#include <cmath>

#include "game/course/GameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/aiming/TrajectoryColors.h"

namespace kickabout {

void TrajectoryProjectorSimple::Describe(platform::TypeBuilder<TrajectoryProjectorSimple>& t) {
  t.Field("lineRenderer", &TrajectoryProjectorSimple::lineRenderer)
      .Field("arrowHead", &TrajectoryProjectorSimple::arrowHead)
      .Field("colorStart", &TrajectoryProjectorSimple::colorStart)
      .Field("colorEnd", &TrajectoryProjectorSimple::colorEnd)
      .Field("simple", &TrajectoryProjectorSimple::simple);
}

void TrajectoryProjectorSimple::Awake() {
  if (!lineRenderer) lineRenderer = GetComponent<platform::LineRenderer>();
  if (lineRenderer) lineRenderer->positions.reserve(TrajectoryProjector::kMaxTrajectories);
}

void TrajectoryProjectorSimple::Start() {
  if (GameProfile* profile = GameProfile::Instance())
    simple = profile->controlMethod == ControlMethod::Simple;
  GiveArrowHeadPicture(arrowHead.get());
}

void TrajectoryProjectorSimple::Show(bool show) {
  if (lineRenderer) lineRenderer->SetEnabled(show);
  if (arrowHead) arrowHead->gameObject().SetActive(show && simple);
}

bool TrajectoryProjectorSimple::isShown() const { return lineRenderer && lineRenderer->enabled(); }

void TrajectoryProjectorSimple::CreateTrajectory() {
  if (positionsCount <= 0 || !lineRenderer) return;
  // Written back to the field, so later redraws also use two points.
  if (simple) positionsCount = 2;
  // Keeps the copy below inside the array, which holds 20 points.
  if (positionsCount > TrajectoryProjector::kMaxTrajectories)
    positionsCount = TrajectoryProjector::kMaxTrajectories;
  lineRenderer->positions.assign(positions.begin(), positions.begin() + positionsCount);
  if (simple && arrowHead) PlaceArrowHead(arrowHead->transform(), positions[0], positions[1]);
  platform::Color start = colorStart, end = colorEnd;
  // Replaces the alpha set in colorStart and colorEnd, so only their red, green and blue count;
  // the line grows more opaque towards its end.
  start.a = simple ? 0.25f : 0.155f;
  end.a = simple ? 0.55f : 0.215f;
  colorKeys = {{{start, 0.0f}, {end, 1.0f}}};
  lineRenderer->startColor = start;
  lineRenderer->endColor = end;
}

}  // namespace kickabout
