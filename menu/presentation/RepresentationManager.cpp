/*
 * Builds the row of course presentations and moves the menu camera along it.
 * InitPresentationLevels() has to run first: it fills in missing courses, places them, caches
 * their camera positions and sets signs and padlocks. After that the Present calls choose a target
 * and GlideTo() records start and end, while Update() carries the camera across. lerpTime is the
 * shared state: below 1 a glide is running and new requests are refused. presentedCourse changes
 * as soon as a glide begins, not when it arrives.
 */
#include "menu/presentation/RepresentationManager.h"

#include <algorithm>

#include "game/course/CourseDefinition.h"
#include "game/course/GameProfile.h"
#include "game/sound/AudioBox.h"
#include "menu/presentation/CoursePresentation.h"
#include "menu/presentation/Firework.h"
#include "menu/presentation/LevelSign.h"
#include "menu/presentation/PadLock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void RepresentationManager::Describe(platform::TypeBuilder<RepresentationManager>& t) {
  t.Field("coursePresentations", &RepresentationManager::coursePresentations)
      .Field("cameraTransform", &RepresentationManager::cameraTransform)
      .Field("presentationTemplate", &RepresentationManager::presentationTemplate)
      .Field("switchSpeed", &RepresentationManager::switchSpeed)
      .Field("spaceBetweenPresentations", &RepresentationManager::spaceBetweenPresentations);
}

int RepresentationManager::IndexOf(const CoursePresentation* p) const {
  for (size_t i = 0; i < coursePresentations.size(); ++i)
    if (coursePresentations[i].get() == p) return static_cast<int>(i);
  return -1;
}

void RepresentationManager::AddMissingPresentations() {
  GameProfile* profile = GameProfile::Instance();
  // Without a profile the row consists of whatever the scene supplied.
  if (!profile) return;
  // Empty references go first, because the next loop uses each entry unchecked and IndexOf() would
  // match an empty one when no course is presented.
  std::erase_if(coursePresentations, [](const auto& p) { return !p; });
  for (auto& p : coursePresentations) p->ResolveCourse();
  for (const auto& course : profile->courseDefinitions) {
    // Needs the ResolveCourse() calls above: with its definition or key matched, a scene
    // presentation isn't doubled by one from the template.
    if (GetCoursePresentation(course.get())) continue;
    platform::GameObject* go =
        platform::Runtime::Current().Instantiate(presentationTemplate, transform().parent());
    CoursePresentation* p = go ? go->GetComponent<CoursePresentation>() : nullptr;
    if (!p) {
      platform::Log::Error("RepresentationManager: no presentation for course '" + course->key +
                           "' (template '" + presentationTemplate + "' missing)");
      // A course without a presentation is skipped, and the remaining ones are still added.
      continue;
    }
    p->courseKey = course->key;
    // Set directly, so ResolveCourse() has nothing left to look up for this one.
    p->courseDefinition = course;
    coursePresentations.emplace_back(p);
  }
}

void RepresentationManager::InitPresentationLevels() {
  if (isInitialized) return;
  AddMissingPresentations();
  if (coursePresentations.empty()) {
    isInitialized = true;
    return;
  }
  CoursePresentation* first = coursePresentations.front().get();
  first->Activate();
  // The first course stays where the scene put it, and the others are placed along x from its
  // origin.
  const platform::Vector3 origin = first->transform().position();
  first->CalculateRepresentationCameraPosition();
  presentedCourse = first;
  float x = 0.0f;
  for (size_t i = 1; i < coursePresentations.size(); ++i) {
    CoursePresentation* prev = coursePresentations[i - 1].get();
    CoursePresentation* p = coursePresentations[i].get();
    p->Activate();
    // Half of each neighbour's width plus the gap, taking each origin as the middle between its
    // borders. Widths 10, 14 and 10 with a gap of 5 give x = 5 + 5 + 7 = 17, then 17 + 7 + 5 + 5 =
    // 34.
    x += 0.5f * prev->GetWidth() + spaceBetweenPresentations + 0.5f * p->GetWidth();
    p->transform().SetPosition(origin + platform::Vector3{x, 0, 0});
    // Must follow SetPosition(), since the first request fixes the camera position for good.
    p->CalculateRepresentationCameraPosition();
  }
  UpdateLevelSigns();
  isInitialized = true;
}

// Matches by definition first; the key counts only for a presentation whose definition isn't
// resolved yet.
CoursePresentation* RepresentationManager::GetCoursePresentation(const CourseDefinition* course) const {
  if (!course) return nullptr;
  for (const auto& p : coursePresentations)
    if (p && (p->courseDefinition.get() == course || (!p->courseDefinition && p->courseKey == course->key)))
      return p.get();
  return nullptr;
}

CoursePresentation* RepresentationManager::GetNextPresentation() const {
  const int i = IndexOf(presentedCourse.get());
  // Covers both a presented course that isn't in the list (-1) and the last one, which has no
  // successor.
  if (i < 0 || i + 1 >= static_cast<int>(coursePresentations.size())) return nullptr;
  return coursePresentations[static_cast<size_t>(i + 1)].get();
}

CoursePresentation* RepresentationManager::GetPreviousPresentation() const {
  const int i = IndexOf(presentedCourse.get());
  // Zero is the first course and -1 an unknown one; neither has a predecessor.
  if (i <= 0) return nullptr;
  return coursePresentations[static_cast<size_t>(i - 1)].get();
}

bool RepresentationManager::IsPresentingFirstCourse() const { return IndexOf(presentedCourse.get()) == 0; }

bool RepresentationManager::IsPresentingLastCourse() const {
  return IndexOf(presentedCourse.get()) == static_cast<int>(coursePresentations.size()) - 1;
}

bool RepresentationManager::GlideTo(CoursePresentation* target) {
  if (lerpTime < 1.0f || !target) return false;
  // Has to come before presentedCourse changes, because it works on the course being left.
  TurnOffUnlockEffectsOnPresentedCourse();
  AudioBox::Play(Sounds::Swipe);
  lerpTime = 0.0f;
  // Starts from the old course's own camera position, wherever the camera happens to be; the
  // camera's position serves only when nothing is presented.
  lerpStart = presentedCourse ? presentedCourse->GetPresentationCameraPosition()
                              : (cameraTransform ? cameraTransform->position() : platform::Vector3{});
  lerpEnd = target->GetPresentationCameraPosition();
  presentedCourse = target;
  return true;
}

bool RepresentationManager::PresentNextCourse() { return GlideTo(lerpTime < 1.0f ? nullptr : GetNextPresentation()); }
bool RepresentationManager::PresentPreviousCourse() {
  return GlideTo(lerpTime < 1.0f ? nullptr : GetPreviousPresentation());
}
bool RepresentationManager::PresentCourse(const CourseDefinition* course) {
  return GlideTo(lerpTime < 1.0f ? nullptr : GetCoursePresentation(course));
}

void RepresentationManager::PresentCourseDirectly(const CourseDefinition* course) {
  // During a glide Update() would overwrite the camera on its next call, so the jump is refused.
  // Unlike a glide, it plays no sound and leaves the old course's effects alone.
  if (lerpTime < 1.0f) return;
  CoursePresentation* p = GetCoursePresentation(course);
  if (!p) return;
  presentedCourse = p;
  PlaceCamera(p->GetPresentationCameraPosition());
}

void RepresentationManager::PlaceCamera(platform::Vector3 position) {
  if (cameraTransform) cameraTransform->SetPosition(position);
}

void RepresentationManager::Update() {
  if (lerpTime >= 1.0f) return;
  // At a speed of 3 a glide takes a third of a second: frames of 0.1 s give 0.3, 0.6, 0.9 and then
  // 1.0. The cap keeps the last step from carrying the camera past lerpEnd.
  lerpTime = std::min(1.0f, lerpTime + platform::Time::deltaTime() * switchSpeed);
  PlaceCamera(lerpStart + (lerpEnd - lerpStart) * lerpTime);
}

void RepresentationManager::UpdateLevelSigns() {
  GameProfile* profile = GameProfile::Instance();
  if (!profile) return;
  // This pass finishes before padlocks and signs are set, since both read starsToUnlock. The
  // remote number is written into the shared course definition, so other holders of it see it too;
  // without a remote value the existing number stays.
  for (auto& p : coursePresentations) {
    if (!p) continue;
    p->ResolveCourse();
    if (!p->courseDefinition) continue;
    CourseDefinition& course = *p->courseDefinition;
    if (profile->remoteValues().IsPresent())
      if (auto stars = profile->remoteValues().GetInt("Courses/" + course.key + "/StarsToUnlock"))
        course.starsToUnlock = *stars;
  }
  const bool celebrationPending = profile->courseToVisuallyUnlockInMenu != nullptr;
  // The padlock hangs on locked courses only (the celebration of an opened one uses the sign).
  for (auto& p : coursePresentations) {
    if (!p || !p->padLock || !p->courseDefinition) continue;
    // Hides the rotator's body along with the padlock once the course is open.
    p->padLock->Show(!p->courseDefinition->isUnlocked);
    p->padLock->SetStars(p->courseDefinition->starsToUnlock);
  }
  for (auto& p : coursePresentations) {
    if (!p || !p->levelSign || !p->courseDefinition) continue;
    const CourseDefinition& course = *p->courseDefinition;
    LevelSign& sign = *p->levelSign;
    if (!course.isUnlocked) {
      sign.gameObject().SetActive(true);
      sign.ShowLocked(course.starsToUnlock);
    } else if (!celebrationPending) {
      // With no celebration waiting, an open course needs no sign.
      sign.gameObject().SetActive(false);
    } else {
      // The course awaiting its celebration (and, until it is left, any other open course)
      // keeps the locked face so that the unlock spin can turn it round.
      sign.gameObject().SetActive(true);
      sign.ShowLocked(course.starsToUnlock);
    }
  }
}

void RepresentationManager::TurnOffUnlockEffectsOnPresentedCourse() {
  CoursePresentation* p = presentedCourse.get();
  if (!p) return;
  if (p->firework) p->firework->Activate(false);
  // A locked course keeps its sign, which still has to show the stars it needs.
  if (p->levelSign && p->courseDefinition && p->courseDefinition->isUnlocked)
    p->levelSign->gameObject().SetActive(false);
}

void RepresentationManager::HideRepresentations() {
  for (auto& p : coursePresentations)
    if (p) p->Deactivate();
}

}  // namespace kickabout
