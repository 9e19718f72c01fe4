#pragma once
// One course's diorama in the menu: its border markers (left/right give its width), its sign,
// its firework and kicker figure, and where the menu camera stands to show it (a child
// "PresentationCamera" marks the spot; it is taken once and removed).
#include <memory>
#include <string>

#include "game/course/BorderContainer.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class CourseDefinition;
class Firework;
class LevelSign;
class PadLock;
class Striker;

class CoursePresentation : public BorderContainer {
  KB_COMPONENT(CoursePresentation, BorderContainer)

 public:
  /// Key of the course shown (resolved through the game profile).
  std::string courseKey;
  std::shared_ptr<CourseDefinition> courseDefinition;
  bool available = true;
  platform::Ref<Firework> firework;
  platform::Ref<LevelSign> levelSign;
  /// The padlock hanging on a locked course (none on courses without one).
  platform::Ref<PadLock> padLock;
  platform::Ref<Striker> striker;
  /// Camera offset from the presentation's origin used when there is no marker.
  platform::Vector3 defaultCameraOffset{0, 3, -14};
  platform::Vector3 presentationCameraPosition{};

  void Activate();
  void Deactivate();
  float GetWidth() const;
  float GetMidPositionHorizontal() const;
  platform::Vector3 GetPresentationCameraPosition();
  void CalculateRepresentationCameraPosition();
  void StrikerCheer();
  /// Resolves courseDefinition from courseKey when not set.
  void ResolveCourse();

  static void Describe(platform::TypeBuilder<CoursePresentation>& t);

 private:
  bool cameraTaken_ = false;
};

}  // namespace kickabout
