#pragma once
// The course carousel of the menu: lines the course presentations up side by side (in course
// order, `spaceBetweenPresentations` apart between border markers), keeps the presented one,
// and glides the menu camera between them (`switchSpeed` glide progress per second).
//
// Presentations come from the scene; a course of the catalog that has none in the scene gets
// one from the template `presentationTemplate`, so new courses appear without scene edits.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

namespace kickabout {

class CourseDefinition;
class CoursePresentation;

class RepresentationManager : public platform::Component {
  KB_COMPONENT(RepresentationManager, platform::Component)

 public:
  std::vector<platform::Ref<CoursePresentation>> coursePresentations;
  platform::Ref<CoursePresentation> presentedCourse;
  /// The menu camera's transform.
  platform::Ref<platform::Transform> cameraTransform;
  std::string presentationTemplate = "MenuCoursePresentation";
  float lerpTime = 1.0f;
  float switchSpeed = 3.0f;
  float spaceBetweenPresentations = 5.0f;
  platform::Vector3 lerpStart{}, lerpEnd{};
  bool isInitialized = false;

  void InitPresentationLevels();
  bool PresentNextCourse();
  bool PresentPreviousCourse();
  bool PresentCourse(const CourseDefinition* courseDefinition);
  void PresentCourseDirectly(const CourseDefinition* courseDefinition);
  CoursePresentation* GetCoursePresentation(const CourseDefinition* courseDefinition) const;
  CoursePresentation* GetNextPresentation() const;
  CoursePresentation* GetPreviousPresentation() const;
  bool IsPresentingFirstCourse() const;
  bool IsPresentingLastCourse() const;
  bool IsSwitchingRepresentation() const { return lerpTime < 1.0f; }
  /// Applies the remote star requirements, then sets every sign.
  void UpdateLevelSigns();
  void TurnOffUnlockEffectsOnPresentedCourse();
  void HideRepresentations();

  void Update() override;
  static void Describe(platform::TypeBuilder<RepresentationManager>& t);

 private:
  int IndexOf(const CoursePresentation* p) const;
  bool GlideTo(CoursePresentation* target);
  void AddMissingPresentations();
  void PlaceCamera(platform::Vector3 position);
};

}  // namespace kickabout
