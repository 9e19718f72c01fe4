/*
 * Ties a course's scene object to its CourseDefinition and supplies the measurements the carousel
 * needs to line courses up and aim the camera. Width and middle come from the two border markers
 * inherited from BorderContainer. The camera position is worked out on the first request and then
 * cached, so the presentation must already stand in its final place when that request comes.
 */
#include "menu/presentation/CoursePresentation.h"

#include "game/course/GameProfile.h"
#include "game/flow/Striker.h"
#include "menu/presentation/Firework.h"
#include "menu/presentation/LevelSign.h"
#include "menu/presentation/PadLock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void CoursePresentation::Describe(platform::TypeBuilder<CoursePresentation>& t) {
  t.Field("courseKey", &CoursePresentation::courseKey)
      .Field("available", &CoursePresentation::available)
      .Field("firework", &CoursePresentation::firework)
      .Field("levelSign", &CoursePresentation::levelSign)
      .Field("padLock", &CoursePresentation::padLock)
      .Field("striker", &CoursePresentation::striker)
      .Field("defaultCameraOffset", &CoursePresentation::defaultCameraOffset);
}

void CoursePresentation::ResolveCourse() {
  // A definition already set is kept; without a profile it stays empty and a later call tries
  // again.
  if (courseDefinition || courseKey.empty()) return;
  if (GameProfile* profile = GameProfile::Instance()) courseDefinition = profile->FindCourseShared(courseKey);
}

void CoursePresentation::Activate() { gameObject().SetActive(true); }
void CoursePresentation::Deactivate() { gameObject().SetActive(false); }

float CoursePresentation::GetWidth() const {
  // With a border missing the width counts as zero, so only the gap separates this course from its
  // neighbours.
  if (!borderLeft || !borderRight) return 0.0f;
  return borderRight->position().x - borderLeft->position().x;
}

float CoursePresentation::GetMidPositionHorizontal() const {
  if (!borderLeft || !borderRight) return transform().position().x;
  return 0.5f * (borderRight->position().x + borderLeft->position().x);
}

void CoursePresentation::CalculateRepresentationCameraPosition() { (void)GetPresentationCameraPosition(); }

platform::Vector3 CoursePresentation::GetPresentationCameraPosition() {
  if (!cameraTaken_) {
    cameraTaken_ = true;
    platform::Transform* marker = nullptr;
    for (platform::Transform* child : transform().children())
      if (child->gameObject().name() == "PresentationCamera") marker = child;
    // The marker is destroyed after the loop, so the child list isn't changed while it is walked,
    // and its position is read first.
    if (marker) {
      presentationCameraPosition = marker->position();
      platform::Runtime::Current().DestroyImmediate(&marker->gameObject());
    } else {
      // For an origin at (20, 0, 0) the default offset gives (20, 3, -14).
      presentationCameraPosition = transform().position() + defaultCameraOffset;
    }
  }
  return presentationCameraPosition;
}

void CoursePresentation::StrikerCheer() {
  if (striker) striker->Cheer();
}

}  // namespace kickabout
