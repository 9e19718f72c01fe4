/*
 * Measures a finger's movement from an origin, `fingerUpPosition`, to its latest position, and
 * raises `OnSwipe` when the stretch is long enough. `StartTouch` must come first, since it sets
 * `inAction`, without which updates and the release are ignored.
 */
#include "game/striker/SwipeDetector.h"

#include <cmath>

#include "platform/core/TypeBuilder.h"

namespace kickabout {

void SwipeDetector::Describe(platform::TypeBuilder<SwipeDetector>& t) {
  t.Field("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease)
      .Field("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe)
      .Field("touchUpBetweenSwipes", &SwipeDetector::touchUpBetweenSwipes)
      .Field("reportSwipe", &SwipeDetector::reportSwipe)
      .Method("ResetTouch", &SwipeDetector::ResetTouch);
}

void SwipeDetector::StartTouch(platform::Vector2 position) {
  if (!reportSwipe) return;
  fingerDownPosition = fingerUpPosition = position;
  inAction = true;
}

void SwipeDetector::UpdateTouch(platform::Vector2 position) {
  if (!inAction || !reportSwipe || detectSwipeOnlyAfterRelease) return;
  fingerDownPosition = position;
  // With `inAction` cleared, the release reports nothing more and the next swipe needs a new
  // `StartTouch`.
  if (DetectSwipe() && touchUpBetweenSwipes) inAction = false;
}

void SwipeDetector::EndTouch(platform::Vector2 position) {
  if (!inAction || !reportSwipe) return;
  fingerDownPosition = position;
  (void)DetectSwipe();
  inAction = false;
}

bool SwipeDetector::DetectSwipe() {
  const float dy = fingerDownPosition.y - fingerUpPosition.y;
  const float dx = fingerDownPosition.x - fingerUpPosition.x;
  const float v = std::fabs(dy);
  const float h = std::fabs(dx);
  if (!(v > minDistanceForSwipe || h > minDistanceForSwipe)) return false;
  SwipeData data;
  data.StartPosition = fingerDownPosition;
  data.EndPosition = fingerUpPosition;
  // A move of 25 right and 30 down gives v = 30 and h = 25, so it reports `Down`.
  if (v > h)
    data.Direction = dy > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
  else
    data.Direction = dx > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
  // Measured from here on, so a continued drag reports its next stretch.
  fingerUpPosition = fingerDownPosition;
  // `data` was filled before the origin moved, so receivers still get the full stretch.
  OnSwipe.Invoke(data);
  return true;
}

}  // namespace kickabout
